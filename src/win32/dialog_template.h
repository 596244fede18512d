// A dialog template built in memory, for modal windows without resources.
#pragma once

#include <cstring>
#include <vector>

#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

// Atoms of the predefined control classes in a template.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kListBoxClass = 0x0083;

// Builds a dialog template in memory: header, then items, each aligned on a
// DWORD as the format asks.
class DialogTemplate {
public:
    DialogTemplate(const wchar_t* caption, short width, short height) {
        DLGTEMPLATE header = {};
        header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
        header.cx = width;
        header.cy = height;
        Append(&header, sizeof header);
        Word(0);  // no menu
        Word(0);  // the standard dialog class
        Text(caption);
    }

    void Item(WORD classAtom, const wchar_t* text, WORD id, DWORD style, short x, short y,
              short width, short height) {
        Align();
        DLGITEMTEMPLATE item = {};
        item.style = WS_CHILD | WS_VISIBLE | style;
        item.x = x;
        item.y = y;
        item.cx = width;
        item.cy = height;
        item.id = id;
        Append(&item, sizeof item);
        Word(0xFFFF);
        Word(classAtom);
        Text(text);
        Word(0);  // no creation data
        ++reinterpret_cast<DLGTEMPLATE*>(bytes_.data())->cdit;
    }

    const DLGTEMPLATE* Get() {
        Align();
        return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data());
    }

private:
    void Append(const void* data, std::size_t size) {
        std::size_t end = bytes_.size();
        bytes_.resize(end + size);
        std::memcpy(bytes_.data() + end, data, size);
    }
    void Word(WORD value) { Append(&value, sizeof value); }
    void Text(const wchar_t* text) { Append(text, (wcslen(text) + 1) * sizeof(wchar_t)); }
    void Align() {
        while (bytes_.size() % 4 != 0) {
            bytes_.push_back(0);
        }
    }

    std::vector<unsigned char> bytes_;
};

}  // namespace lingxi::win32

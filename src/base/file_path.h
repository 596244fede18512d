// Paths of files and folders, held as UTF-16, the way the system spells them.
// The run directory may have any name (Korean, symbols, emoji); in GBK such
// characters would become "?" and every file call under it would miss. Only
// the names joined onto a path are GBK: the program's own file names and the
// ones typed into steps, which come from GBK texts by nature.
#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace lingxi {

using FilePath = std::u16string;

// A path written in a GBK text, as a step line holds it.
FilePath PathFromGbk(std::string_view gbk);

// The entry `gbkName` of `folder`: the folder, a backslash and the name.
FilePath JoinPath(const FilePath& folder, std::string_view gbkName);

// The path as a GBK text for a title or a message; characters outside GBK
// show as "?".
Text PathForDisplay(const FilePath& path);

// Whether a name typed for a file names one of Windows' devices instead:
// CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9, in any case, with or
// without an extension ("nul.bmp"), in any of its folders ("a\\aux\\b.bmp").
// Windows opens the device for such a name, so a write "succeeds" and keeps
// nothing.
bool NamesADevice(std::string_view gbkName);

// Why a name typed for a file of one of the program's folders (a picture in
// 截图) is not the name of a file in that folder as Windows would take it.
enum class NameFault {
    None,
    Folder,     // a folder part ("\", "/"), a drive (":"), "." or "..": the file lies elsewhere
    Character,  // a control character or one of < > " | * ?, which no file name holds
    Trimmed,    // a dot or a space at the end, which Windows drops: another file's name
    Device,     // one of Windows' devices (NamesADevice)
};

// The fault of the name's first character that has one, else of its end,
// else whether it is a device. `wildcards`: the name
// stands for the files whose names fit it (a find step), so "*" and "?"
// are no fault. The empty name is none of these: it names no file, which
// its caller tells in its own way.
NameFault FileNameFault(std::string_view gbkName, bool wildcards = false);

}  // namespace lingxi

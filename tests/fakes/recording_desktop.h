// A desktop that records every call, in order, as a short text such as
// "MouseEvent 0x2 0 0" or "KeybdEvent 17 down", and keeps a pointer
// position so that moves and reads agree. Switches make calls fail. An
// event without the program's own mark says so: "KeybdEvent 17 down
// unmarked". Captures come from the check worker too: the record is locked,
// and each capture buffer is its own, as on the real desktop. Read `calls`
// once the worker is idle (a step has returned). Every call is checked
// against the port's thread contract: a capture into the worker's buffer
// from one thread, every other call from another (the window's), or the
// test ends (base/thread_checker.h).
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "base/thread_checker.h"
#include "origin/synthetic_input.h"
#include "ports/desktop.h"

namespace lingxi::fakes {

class RecordingDesktop : public Desktop {
public:
    std::vector<std::string> calls;
    Point cursor;
    Point virtualScreenOrigin;  // the top left of the whole desktop
    int doubleClickTime = 500;
    int screenWidth = 1280;
    int monitorDpi = 96;
    int screenHeight = 1024;
    bool clipboardBusy = false;
    bool clipboardMemoryFails = false;
    std::string clipboardText;
    std::optional<BitmapRows> clipboardBitmap;
    BitmapRows screen;  // what a screenshot shows
    PixelRect pixels;   // what a capture into memory shows
    // The last rectangle captured into each buffer.
    std::map<CaptureBuffer, PixelRect> captured;
    bool createProcessSucceeds = true;
    std::vector<KeyInput> sentInput;
    std::uint32_t tickCount = 0;
    // Runs inside the named call, to model what happens meanwhile.
    std::function<void()> duringMouseEvent;
    // Sees every call as it is recorded (to stamp it with a time, say).
    std::function<void(const std::string&)> onCall;

    void SetCursorPos(Point point) override {
        cursor = point;
        Record("SetCursorPos " + std::to_string(point.x) + " " + std::to_string(point.y));
    }
    Point GetCursorPos() override {
        Record("GetCursorPos");
        return cursor;
    }
    void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                    std::uintptr_t extraInfo) override {
        char text[64];
        std::snprintf(text, sizeof text, "MouseEvent 0x%X %d %d", flags, dx, dy);
        Record(text + Mark(extraInfo));
        if (duringMouseEvent) {
            duringMouseEvent();
        }
    }
    int GetDoubleClickTime() override {
        Record("GetDoubleClickTime");
        return doubleClickTime;
    }
    void KeybdEvent(std::uint8_t virtualKey, bool up, std::uintptr_t extraInfo) override {
        Record("KeybdEvent " + std::to_string(virtualKey) + (up ? " up" : " down") +
               Mark(extraInfo));
    }
    int MonitorDpi(Point) override {
        CheckThread(windowThread_, "MonitorDpi");
        return monitorDpi;
    }
    int GetSystemMetrics(int index) override {
        CheckThread(windowThread_, "GetSystemMetrics");
        if (index >= 2) {
            Record("GetSystemMetrics " + std::to_string(index));
        }
        switch (index) {
            case 0:
                return screenWidth;
            case 1:
                return screenHeight;
            case 76:
                return virtualScreenOrigin.x;
            case 77:
                return virtualScreenOrigin.y;
            // The virtual desktop: as large as either capture shows it.
            case 78:
                return std::max(pixels.width, screen.width);
            case 79:
                return std::max(pixels.height, screen.height);
            default:
                return 0;
        }
    }
    std::uint32_t GetTickCount() override {
        CheckThread(windowThread_, "GetTickCount");
        return tickCount;
    }
    int ScanCodeOfVirtualKey(std::uint8_t virtualKey) override {
        CheckThread(windowThread_, "ScanCodeOfVirtualKey");
        switch (virtualKey) {
            case 17:
                return 0x1D;  // Ctrl
            case 65:
                return 0x1E;  // A
            case 86:
                return 0x2F;  // V
            default:
                return 0;
        }
    }
    // A US layout: letters, digits and the printable ASCII characters.
    int VkKeyScan(char16_t c) override {
        CheckThread(windowThread_, "VkKeyScan");
        if (c >= u'a' && c <= u'z') {
            return c - u'a' + 'A';
        }
        if (c >= u'A' && c <= u'Z') {
            return (kShiftState << 8) | c;
        }
        if (c >= u'0' && c <= u'9') {
            return c;
        }
        static const std::map<char16_t, int> kOthers = {
            {u' ', 0x20},  {u'\n', 0x0D}, {u'+', 0x1BB}, {u'=', 0xBB},  {u'^', 0x136},
            {u'%', 0x135}, {u'~', 0x1C0}, {u'(', 0x139}, {u')', 0x130}, {u'{', 0x1DB},
            {u'}', 0x1DD}, {u'#', 0x133}, {u'$', 0x134}, {u'!', 0x131}, {u',', 0xBC},
            {u'.', 0xBE},  {u'[', 0xDB},  {u']', 0xDD},  {u'|', 0x1DC}};
        auto found = kOthers.find(c);
        return found == kOthers.end() ? -1 : found->second;
    }
    void SendInput(const std::vector<KeyInput>& events, std::uintptr_t extraInfo) override {
        Record("SendInput " + std::to_string(events.size()) + Mark(extraInfo));
        sentInput.insert(sentInput.end(), events.begin(), events.end());
    }
    bool OpenClipboard() override {
        Record("OpenClipboard");
        return !clipboardBusy;
    }
    void EmptyClipboard() override {
        Record("EmptyClipboard");
        clipboardText.clear();
        clipboardBitmap.reset();
    }
    bool SetClipboardText(const std::string& text) override {
        Record("SetClipboardText " + text);
        if (clipboardMemoryFails) {
            return false;
        }
        clipboardText = text;
        return true;
    }
    void CloseClipboard() override { Record("CloseClipboard"); }
    // What the user copied in another program, as Windows gives it.
    std::optional<std::u16string> clipboardUnicode;
    std::optional<std::u16string> ReadClipboardText() override {
        Record("ReadClipboardText");
        if (clipboardUnicode) {
            return clipboardUnicode;
        }
        return clipboardText.empty() ? std::nullopt
                                     : std::optional<std::u16string>(GbkToUtf16(clipboardText));
    }
    bool CopyScreenToClipboard() override {
        Record("CopyScreenToClipboard");
        clipboardBitmap = screen;
        return true;
    }
    std::optional<BitmapRows> ReadClipboardBitmap() override {
        Record("ReadClipboardBitmap");
        return clipboardBitmap;
    }
    // The rectangle of `pixels`, whose top-left pixel is at
    // virtualScreenOrigin, kept in `captured`; nullptr for a rectangle
    // reaching outside it.
    const PixelRect* CaptureScreenPixels(CaptureBuffer buffer, Point topLeft, std::int32_t width,
                                         std::int32_t height) override {
        RecordOn(buffer == CaptureBuffer::CheckWorker ? workerThread_ : windowThread_,
                 "CaptureScreenPixels " + std::to_string(topLeft.x) + " " +
                     std::to_string(topLeft.y) + " " + std::to_string(width) + " " +
                     std::to_string(height));
        std::int32_t left = topLeft.x - virtualScreenOrigin.x;
        std::int32_t top = topLeft.y - virtualScreenOrigin.y;
        if (width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > pixels.width ||
            top + height > pixels.height) {
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        PixelRect& into = captured[buffer];
        into = PixelRect{width, height, {}};
        for (std::int32_t y = 0; y < height; ++y) {
            auto row = pixels.pixels.begin() + (top + y) * pixels.width + left;
            into.pixels.insert(into.pixels.end(), row, row + width);
        }
        return &into;
    }
    // Each window's client area as a picture of the window shows it, what
    // covers it left out; a window not listed draws nothing.
    std::map<std::uintptr_t, PixelRect> windowPixels;
    const PixelRect* CaptureWindowPixels(CaptureBuffer buffer, std::uintptr_t window, Point topLeft,
                                         std::int32_t width, std::int32_t height) override {
        RecordOn(buffer == CaptureBuffer::CheckWorker ? workerThread_ : windowThread_,
                 "CaptureWindowPixels " + std::to_string(window) + " " + std::to_string(topLeft.x) +
                     " " + std::to_string(topLeft.y) + " " + std::to_string(width) + " " +
                     std::to_string(height));
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = windowPixels.find(window);
        if (found == windowPixels.end()) {
            return nullptr;
        }
        const PixelRect& shown = found->second;
        if (width <= 0 || height <= 0 || topLeft.x < 0 || topLeft.y < 0 ||
            topLeft.x + width > shown.width || topLeft.y + height > shown.height) {
            return nullptr;
        }
        PixelRect& into = captured[buffer];
        into = PixelRect{width, height, {}};
        for (std::int32_t y = 0; y < height; ++y) {
            auto row = shown.pixels.begin() + (topLeft.y + y) * shown.width + topLeft.x;
            into.pixels.insert(into.pixels.end(), row, row + width);
        }
        return &into;
    }
    void ShellExecute(const FilePath& path, const FilePath& directory) override {
        Record("ShellExecute " + PathForDisplay(path) + " in [" + PathForDisplay(directory) + "]");
    }
    bool CreateProcess(const FilePath& path, const std::string& commandLine,
                       const FilePath& directory) override {
        Record("CreateProcess " + PathForDisplay(path) + " [" + commandLine + "] in [" +
               PathForDisplay(directory) + "]");
        return createProcessSucceeds;
    }

private:
    static std::string Mark(std::uintptr_t extraInfo) {
        return extraInfo == kOwnInputTag ? "" : " unmarked";
    }
    void Record(std::string call) { RecordOn(windowThread_, std::move(call)); }
    void RecordOn(ThreadChecker& thread, std::string call) {
        CheckThread(thread, call.c_str());
        std::lock_guard<std::mutex> lock(mutex_);
        if (onCall) {
            onCall(call);
        }
        calls.push_back(std::move(call));
    }

    std::mutex mutex_;
    ThreadChecker windowThread_;
    ThreadChecker workerThread_;
};

}  // namespace lingxi::fakes

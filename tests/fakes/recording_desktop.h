// A desktop that records every call, in order, as a short text such as
// "MouseEvent 0x2 0 0" or "KeybdEvent 17 down", and keeps a pointer
// position so that moves and reads agree.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ports/desktop.h"

namespace lingxi::fakes {

class RecordingDesktop : public Desktop {
public:
    std::vector<std::string> calls;
    Point cursor;
    Point clientOrigin;  // where every window's client area starts
    int doubleClickTime = 500;
    bool clipboardBusy = false;
    std::string clipboardText;
    std::set<std::string> existingPaths;
    bool createProcessSucceeds = true;

    void SetCursorPos(Point point) override {
        cursor = point;
        Record("SetCursorPos " + std::to_string(point.x) + " " + std::to_string(point.y));
    }
    Point GetCursorPos() override {
        Record("GetCursorPos");
        return cursor;
    }
    Point ClientToScreen(WindowHandle, Point point) override {
        Record("ClientToScreen");
        return {clientOrigin.x + point.x, clientOrigin.y + point.y};
    }
    void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) override {
        char text[64];
        std::snprintf(text, sizeof text, "MouseEvent 0x%X %d %d", flags, dx, dy);
        Record(text);
    }
    int GetDoubleClickTime() override {
        Record("GetDoubleClickTime");
        return doubleClickTime;
    }
    void KeybdEvent(std::uint8_t virtualKey, bool up) override {
        Record("KeybdEvent " + std::to_string(virtualKey) + (up ? " up" : " down"));
    }
    int GetSystemMetrics(int index) override {
        Record("GetSystemMetrics " + std::to_string(index));
        return 0;
    }
    bool SetClipboardText(const std::string& text) override {
        Record("SetClipboardText " + text);
        if (clipboardBusy) {
            return false;
        }
        clipboardText = text;
        return true;
    }
    void ShellExecute(const std::string& path, const std::string& directory) override {
        Record("ShellExecute " + path + " in " + directory);
    }
    bool CreateProcess(const std::string& path, const std::string& commandLine,
                       const std::string& directory) override {
        Record("CreateProcess " + path + " [" + commandLine + "] in " + directory);
        return createProcessSucceeds;
    }
    bool PathExists(const std::string& path) override {
        Record("PathExists " + path);
        return existingPaths.count(path) != 0;
    }

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace lingxi::fakes

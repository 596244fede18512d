// Top-level windows for tests: each with a title, a client area, whether it
// is minimised and whether its program has higher rights; listed front to
// back in the order they were added, the one brought to the front first.
// Each call is checked to come from the window's thread.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/thread_checker.h"
#include "ports/top_windows.h"

namespace lingxi::fakes {

class FakeTopWindows : public TopWindows {
public:
    struct Shown {
        std::u16string title;
        Corners client;
        bool minimised = false;
        bool higherRights = false;
        bool ownProgram = false;
    };
    std::map<WindowHandle, Shown> windows;
    std::vector<WindowHandle> frontToBack;
    WindowHandle foreground = 0;
    WindowHandle underCursor = 0;
    std::vector<WindowHandle> broughtToFront;

    WindowHandle Add(std::u16string title, Corners client) {
        WindowHandle handle = ++lastHandle_;
        windows[handle] = {std::move(title), client};
        frontToBack.push_back(handle);
        return handle;
    }
    // A window of the program itself, in front of those already there.
    WindowHandle AddOwn(std::u16string title, Corners client) {
        WindowHandle handle = Add(std::move(title), client);
        windows[handle].ownProgram = true;
        std::erase(frontToBack, handle);
        frontToBack.insert(frontToBack.begin(), handle);
        return handle;
    }
    void Close(WindowHandle window) {
        windows.erase(window);
        std::erase(frontToBack, window);
    }

    std::vector<TopWindow> Visible() override {
        CheckThread(thread_, "TopWindows::Visible");
        std::vector<TopWindow> visible;
        for (WindowHandle handle : frontToBack) {
            const Shown& window = windows.at(handle);
            visible.push_back({handle, window.title, window.ownProgram});
        }
        return visible;
    }
    void BringToFront(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::BringToFront");
        broughtToFront.push_back(window);
        windows.at(window).minimised = false;
        std::erase(frontToBack, window);
        frontToBack.insert(frontToBack.begin(), window);
        foreground = window;
    }
    // A minimised window's client area is empty and far off the desktop,
    // as Windows parks it.
    std::optional<Corners> ClientArea(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::ClientArea");
        auto found = windows.find(window);
        if (found == windows.end()) {
            return std::nullopt;
        }
        if (found->second.minimised) {
            return Corners{kParked, kParked, kParked, kParked};
        }
        return found->second.client;
    }
    bool IsMinimised(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::IsMinimised");
        auto found = windows.find(window);
        return found != windows.end() && found->second.minimised;
    }
    WindowHandle At(Point point) override {
        CheckThread(thread_, "TopWindows::At");
        for (WindowHandle handle : frontToBack) {
            const Corners& c = windows.at(handle).client;
            if (point.x >= c.x1 && point.x < c.x2 && point.y >= c.y1 && point.y < c.y2) {
                return handle;
            }
        }
        return 0;
    }
    WindowHandle UnderCursor() override {
        CheckThread(thread_, "TopWindows::UnderCursor");
        return underCursor;
    }
    WindowHandle Foreground() override {
        CheckThread(thread_, "TopWindows::Foreground");
        return foreground;
    }
    std::u16string TitleOf(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::TitleOf");
        auto found = windows.find(window);
        return found == windows.end() ? std::u16string() : found->second.title;
    }
    bool OwnProgram(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::OwnProgram");
        auto found = windows.find(window);
        return found != windows.end() && found->second.ownProgram;
    }
    // A window's frame is left out here: the whole window is its client area.
    std::optional<Corners> WindowArea(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::WindowArea");
        return ClientArea(window);
    }
    bool HasHigherRights(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::HasHigherRights");
        auto found = windows.find(window);
        return found != windows.end() && found->second.higherRights;
    }

private:
    static constexpr int kParked = -32000;
    WindowHandle lastHandle_ = 0x100;
    // Every method belongs to the window's thread.
    ThreadChecker thread_;
};

}  // namespace lingxi::fakes

// Top-level windows for tests: each with a title, a client area, whether it
// is minimised and whether its program has higher rights; listed front to
// back in the order they were added, the one brought to the front first.
// Each call is checked to come from the window's thread.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/thread_checker.h"
#include "ports/top_windows.h"

namespace lingxi::fakes {

// Test helpers (Add, AddOwn, Close, AddControl) change the windows without a thread check. Every
// port method checks it is called on the thread that owns `thread_`.
class FakeTopWindows : public TopWindows {
public:
    struct Shown {
        std::u16string title;
        Corners client;
        bool minimised = false;
        bool higherRights = false;
        bool ownProgram = false;
        std::u16string className = {};
        std::u16string program = {};
        std::vector<ChildControl> controls = {};
    };
    // `windows` and `frontToBack` must hold the same handles. Visible, At and BringToFront look
    // each handle up with at(), which throws std::out_of_range when a handle is missing from
    // `windows`.
    std::map<WindowHandle, Shown> windows;
    std::vector<WindowHandle> frontToBack;
    WindowHandle foreground = 0;
    // Set by the test and returned as is. It is not worked out from the cursor or from At.
    WindowHandle underCursor = 0;
    // Every BringToFront call is recorded, including repeats and calls for a window already in
    // front.
    std::vector<WindowHandle> broughtToFront;

    // Handles come from the counter shared with controls, so the first window added is 0x101 and
    // the next 0x102. A new window goes to the back, since `frontToBack` lists the front first.
    // All other fields keep their defaults.
    WindowHandle Add(std::u16string title, Corners client) {
        WindowHandle handle = ++lastHandle_;
        windows[handle] = {std::move(title), client};
        frontToBack.push_back(handle);
        return handle;
    }
    // A window of the program itself, in front of those already there.
    WindowHandle AddOwn(std::u16string title, Corners client) {
        // The window is first added at the back, then moved to the front.
        WindowHandle handle = Add(std::move(title), client);
        windows[handle].ownProgram = true;
        std::erase(frontToBack, handle);
        frontToBack.insert(frontToBack.begin(), handle);
        return handle;
    }
    // Only the window and its controls go. Entries a test put in `controlsAt`, `focus`,
    // `childAreas`, `hung` or `takingDoubleClicks` stay.
    void Close(WindowHandle window) {
        windows.erase(window);
        std::erase(frontToBack, window);
    }

    // Minimised windows are listed too, in front-to-back order.
    std::vector<TopWindow> Visible() override {
        CheckThread(thread_, "TopWindows::Visible");
        std::vector<TopWindow> visible;
        for (WindowHandle handle : frontToBack) {
            const Shown& window = windows.at(handle);
            visible.push_back({handle, window.title, window.ownProgram});
        }
        return visible;
    }
    // The call is recorded before the lookup, so an unknown handle is still logged before at()
    // throws. The window is restored, moved to the front and made the foreground window.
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
    // Hit-testing uses the stored client area, not ClientArea, so a minimised window is still
    // found where it lay. The left and top edges count but the right and bottom do not: with
    // client {0, 0, 100, 50}, (99, 49) hits and (100, 0) misses. Returns 0 when no window is
    // there.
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

    std::u16string ClassOf(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::ClassOf");
        auto found = windows.find(window);
        return found == windows.end() ? std::u16string() : found->second.className;
    }
    std::u16string ProgramOf(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::ProgramOf");
        auto found = windows.find(window);
        return found == windows.end() ? std::u16string() : found->second.program;
    }
    // Moves and sizes the client area, the frame being left out here.
    void Move(WindowHandle window, Point topLeft, std::optional<Extent> size) override {
        CheckThread(thread_, "TopWindows::Move");
        Corners& client = windows.at(window).client;
        const Extent now{client.Width(), client.Height()};
        const Extent to = size.value_or(now);
        client = {topLeft.x, topLeft.y, topLeft.x + to.width, topLeft.y + to.height};
    }
    // The window's program agrees to close at once.
    std::vector<WindowHandle> closeRequests;
    // The window is closed right after the request is recorded, so from then on Visible leaves it
    // out and ClientArea gives nullopt.
    void AskToClose(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::AskToClose");
        closeRequests.push_back(window);
        Close(window);
    }
    std::vector<ChildControl> ControlsOf(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::ControlsOf");
        auto found = windows.find(window);
        return found == windows.end() ? std::vector<ChildControl>() : found->second.controls;
    }
    std::vector<WindowHandle> clickedControls;
    // Only records the handle; it is not checked against any window's controls.
    void ClickControl(WindowHandle control) override {
        CheckThread(thread_, "TopWindows::ClickControl");
        clickedControls.push_back(control);
    }
    // Searches the controls of every window. Returns false, changing nothing, when no control has
    // the handle.
    bool SetControlText(WindowHandle control, const std::u16string& text) override {
        CheckThread(thread_, "TopWindows::SetControlText");
        ChildControl* found = FindChild(control);
        if (found != nullptr) {
            found->text = text;
        }
        return found != nullptr;
    }
    std::optional<std::u16string> ControlText(WindowHandle control) override {
        CheckThread(thread_, "TopWindows::ControlText");
        ChildControl* found = FindChild(control);
        return found == nullptr ? std::nullopt : std::optional<std::u16string>(found->text);
    }
    // The control that a test puts under a point, else the window there.
    std::map<std::pair<int, int>, WindowHandle> controlsAt;
    // Only an exact point set in `controlsAt` gives a control. Any other point falls back to At,
    // which gives the top-level window there or 0.
    WindowHandle ControlAt(Point point) override {
        CheckThread(thread_, "TopWindows::ControlAt");
        auto found = controlsAt.find({point.x, point.y});
        return found != controlsAt.end() ? found->second : At(point);
    }
    // A control of a window, with a handle of its own.
    WindowHandle AddControl(WindowHandle window, std::u16string className, std::u16string text) {
        WindowHandle handle = ++lastHandle_;
        windows.at(window).controls.push_back({handle, std::move(className), std::move(text)});
        return handle;
    }

    // Background input: what was delivered to which window.
    struct Posted {
        WindowHandle window = 0;
        std::uint32_t message = 0;
        std::uintptr_t wParam = 0;
        std::intptr_t lParam = 0;
        friend bool operator==(const Posted&, const Posted&) = default;
    };
    std::vector<Posted> posted;
    // Told of each message as it is delivered.
    std::function<void(const Posted&)> onPost;
    // Every delivery succeeds. The record is stored first, and `onPost` is handed that stored
    // record.
    bool Deliver(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                 std::intptr_t lParam) override {
        CheckThread(thread_, "TopWindows::Deliver");
        posted.push_back({window, message, wParam, lParam});
        if (onPost) {
            onPost(posted.back());
        }
        return true;
    }
    // A control that covers `inClient` of its window, from the client's
    // top-left.
    struct ChildArea {
        WindowHandle window = 0;
        Corners inClient;
        WindowHandle control = 0;
    };
    std::vector<ChildArea> childAreas;
    // The first matching entry in `childAreas` wins. The point is made relative to the control's
    // top-left: with inClient {10, 10, 60, 30}, client point (15, 12) gives the control and (5,
    // 2). Off every listed control, the window itself and the unchanged point are returned.
    ControlPoint ChildAt(WindowHandle window, Point inClient) override {
        CheckThread(thread_, "TopWindows::ChildAt");
        for (const ChildArea& area : childAreas) {
            if (area.window == window && area.inClient.Contains(inClient)) {
                return {area.control,
                        {inClient.x - area.inClient.x1, inClient.y - area.inClient.y1}};
            }
        }
        return {window, inClient};
    }
    std::map<WindowHandle, WindowHandle> focus;
    // A window with no entry has no focused control and gives 0.
    WindowHandle FocusOf(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::FocusOf");
        auto found = focus.find(window);
        return found == focus.end() ? 0 : found->second;
    }
    std::vector<WindowHandle> takingDoubleClicks;
    bool TakesDoubleClicks(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::TakesDoubleClicks");
        return std::ranges::find(takingDoubleClicks, window) != takingDoubleClicks.end();
    }
    std::vector<WindowHandle> hung;
    // Each window answers unless the test lists it in `hung`.
    bool Answers(WindowHandle window) override {
        CheckThread(thread_, "TopWindows::Answers");
        return std::ranges::find(hung, window) == hung.end();
    }

private:
    // Windows are visited in handle order, and the first control with the handle is returned. The
    // pointer refers into a window's control list and is valid only until that list changes.
    ChildControl* FindChild(WindowHandle control) {
        for (auto& [handle, window] : windows) {
            for (ChildControl& child : window.controls) {
                if (child.handle == control) {
                    return &child;
                }
            }
        }
        return nullptr;
    }
    static constexpr int kParked = -32000;
    // Pre-incremented before use, so handle 0 is never given out; At and FocusOf use 0 for none.
    WindowHandle lastHandle_ = 0x100;
    // Every method belongs to the window's thread.
    ThreadChecker thread_;
};

}  // namespace lingxi::fakes

// The TopWindows port over user32 and the process tokens of advapi32.
#pragma once

#include "ports/top_windows.h"

namespace lingxi::win32 {

// Each member overrides a virtual of TopWindows and the class declares no fields, so an instance
// keeps no state of its own between calls; the windows and controls it acts on are named only by
// WindowHandle values.
class Win32TopWindows : public TopWindows {
public:
    std::vector<TopWindow> Visible() override;
    void BringToFront(WindowHandle window) override;
    std::optional<Corners> ClientArea(WindowHandle window) override;
    bool IsMinimised(WindowHandle window) override;
    WindowHandle At(Point point) override;
    WindowHandle UnderCursor() override;
    WindowHandle Foreground() override;
    std::u16string TitleOf(WindowHandle window) override;
    bool OwnProgram(WindowHandle window) override;
    std::optional<Corners> WindowArea(WindowHandle window) override;
    bool HasHigherRights(WindowHandle window) override;
    std::u16string ClassOf(WindowHandle window) override;
    std::u16string ProgramOf(WindowHandle window) override;
    void Move(WindowHandle window, Point topLeft, std::optional<Extent> size) override;
    void AskToClose(WindowHandle window) override;
    std::vector<ChildControl> ControlsOf(WindowHandle window) override;
    void ClickControl(WindowHandle control) override;
    bool SetControlText(WindowHandle control, const std::u16string& text) override;
    std::optional<std::u16string> ControlText(WindowHandle control) override;
    WindowHandle ControlAt(Point point) override;
    // wParam and lParam take uintptr_t and intptr_t, the widths of WPARAM and LPARAM on both 32-
    // and 64-bit Windows, so a message's parameters need no narrowing on the way through.
    bool Deliver(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                 std::intptr_t lParam) override;
    ControlPoint ChildAt(WindowHandle window, Point inClient) override;
    WindowHandle FocusOf(WindowHandle window) override;
    bool TakesDoubleClicks(WindowHandle window) override;
    // AnswersWithin in window_answers.h asks this same question of a window with WM_NULL, bounded
    // by a timeout.
    bool Answers(WindowHandle window) override;
};

}  // namespace lingxi::win32

// The TopWindows port over user32 and the process tokens of advapi32.
#pragma once

#include "ports/top_windows.h"

namespace lingxi::win32 {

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
};

}  // namespace lingxi::win32

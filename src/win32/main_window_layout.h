// The main window's controls: their ids, and where each one sits at 96 DPI.
#pragma once

#include "win32/no_ansi_macros.h"

#include "win32/scoped_handle.h"

namespace lingxi::win32 {

enum ControlId : WORD {
    k标签1 = 1001,
    k列表框脚本名称,
    k按钮选择脚本上移,
    k按钮选择脚本下移,
    k按钮选择脚本删除,
    k按钮说明,
    k选择框运行,
    k选择框获取坐标,
    k选择框延迟模式,
    k按钮热键管理,
    k组合框选择热键,
    k标签2,
    k列表框脚本内容,
    k按钮脚本上移,
    k按钮脚本下移,
    k按钮删除,
    k按钮保存,
    k组合框增加脚本,
    k按钮增加脚本,
    k按钮区域截图,
    k编辑框1,
    k编辑框2,
    k编辑框3,
    k编辑框4,
    k选择框录制,
};

// Makes every control of the main window as a child of `window`.
void CreateControls(HWND window);

// Places the controls and sets their font for `dpi`: at creation and when the
// window moves to a monitor of another DPI. Returns the font, which must
// live as long as the controls use it.
ScopedFont LayOut(HWND window, UINT dpi);

// The main window's size and place at 96 DPI.
inline constexpr int kWindowLeft = 50;
inline constexpr int kWindowTop = 50;
inline constexpr int kWindowWidth = 322;
inline constexpr int kWindowHeight = 525;

}  // namespace lingxi::win32

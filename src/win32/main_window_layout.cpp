/*
 * Builds the main window's controls from one table and later places them for a DPI. CreateControls
 * makes each control at zero size, with its id as the child-window id. LayOut then finds each
 * control by that id, scales its 96-DPI rectangle and sets the font, so it must run after
 * CreateControls. The region boxes also get a length limit and a character filter.
 */
#include "win32/main_window_layout.h"

#include <commctrl.h>

#include "app/region_screenshot.h"
#include "win32/ui_font.h"

namespace lingxi::win32 {
namespace {

// Picks the window class and styles in StyleOf; LayOut treats only DropList and DropEdit as
// drop-downs.
enum class Kind { Label, List, Button, Check, DropList, DropEdit, NumberEdit };

// One row of kControls; `id` is also the child id by which LayOut finds the control again.
struct ControlPlace {
    ControlId id;
    Kind kind;
    const wchar_t* text;
    int left, top, width, height;  // client pixels at 96 DPI
};

// The layout of the main window at 96 DPI.
constexpr int kDropDownHeight = 220;  // a combo box's height with its list open
// Sent as EM_SETLIMITTEXT to each NumberEdit when it is made.
constexpr int kNumberBoxLength = 4;

// Creation follows this order, which also sets the Tab order among WS_TABSTOP controls. Each id
// appears once, since GetDlgItem finds one control per id.
constexpr ControlPlace kControls[] = {
    {k标签1, Kind::Label, L"选择脚本", 23, 11, 60, 20},
    {k列表框脚本名称, Kind::List, L"", 88, 8, 216, 260},
    {k按钮选择脚本上移, Kind::Button, L"上移", 8, 37, 75, 20},
    {k按钮选择脚本下移, Kind::Button, L"下移", 8, 63, 75, 20},
    {k按钮选择脚本删除, Kind::Button, L"删除", 8, 89, 75, 20},
    {k按钮说明, Kind::Button, L"键代码参考", 8, 115, 75, 20},
    {k选择框运行, Kind::Check, L"运    行", 8, 142, 72, 20},
    {k选择框获取坐标, Kind::Check, L"获取坐标", 8, 169, 72, 20},
    {k选择框延迟模式, Kind::Check, L"延迟模式", 8, 186, 72, 20},
    {k选择框录制, Kind::Check, L"录    制", 8, 203, 72, 20},
    {k按钮热键管理, Kind::Button, L"添加热键", 8, 224, 75, 20},
    {k组合框选择热键, Kind::DropList, L"", 8, 247, 75, 20},
    {k标签2, Kind::Label, L"脚本内容", 23, 273, 60, 20},
    {k列表框脚本内容, Kind::List, L"", 88, 273, 216, 162},
    {k按钮脚本上移, Kind::Button, L"脚本上移", 8, 311, 75, 20},
    {k按钮脚本下移, Kind::Button, L"脚本下移", 8, 336, 75, 20},
    {k按钮删除, Kind::Button, L"删除脚本", 8, 362, 75, 20},
    {k按钮保存, Kind::Button, L"保存/更新", 8, 387, 75, 20},
    {k组合框增加脚本, Kind::DropEdit, L"", 88, 440, 216, 20},
    {k按钮增加脚本, Kind::Button, L"增加脚本", 8, 441, 75, 20},
    {k按钮区域截图, Kind::Button, L"区域截图", 8, 474, 75, 20},
    {k编辑框1, Kind::NumberEdit, L"", 88, 472, 48, 20},
    {k编辑框2, Kind::NumberEdit, L"", 144, 472, 48, 20},
    {k编辑框3, Kind::NumberEdit, L"", 200, 472, 48, 20},
    {k编辑框4, Kind::NumberEdit, L"", 256, 472, 48, 20},
};

// The window class and styles that make each kind of control.
struct KindStyle {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

// LBS_NOINTEGRALHEIGHT lets a list box keep exactly its laid-out height instead of shrinking to
// whole rows.
KindStyle StyleOf(Kind kind) {
    switch (kind) {
        case Kind::Label:
            return {WC_STATICW, SS_LEFT, 0};
        case Kind::List:
            return {WC_LISTBOXW,
                    WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_HSCROLL,
                    WS_EX_CLIENTEDGE};
        case Kind::Button:
            return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0};
        case Kind::Check:
            return {WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, 0};
        case Kind::DropList:
            return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
        case Kind::DropEdit:
            return {WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0};
        case Kind::NumberEdit:
            return {WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    }
    // Reached only for a value outside the enum, giving a plain static control.
    return {WC_STATICW, 0, 0};
}

// Refuses the characters that the region boxes do not take.
LRESULT CALLBACK NumberBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    // Only WM_CHAR is checked, so key-downs such as the arrows and Delete pass through. A refused
    // character beeps and is swallowed by returning without DefSubclassProc.
    if (message == WM_CHAR && !AcceptsTypedInNumberBox(static_cast<char16_t>(wParam))) {
        MessageBeep(MB_OK);
        return 0;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void CreateControls(HWND window) {
    for (const ControlPlace& place : kControls) {
        KindStyle style = StyleOf(place.kind);
        // Zero size here, because LayOut sets every place and size. A child window takes the hMenu
        // argument as its control id.
        HWND control = CreateWindowExW(style.extendedStyle, style.className, place.text,
                                       WS_CHILD | WS_VISIBLE | style.style, 0, 0, 0, 0, window,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(place.id)),
                                       GetModuleHandleW(nullptr), nullptr);
        if (place.kind == Kind::NumberEdit) {
            SendMessageW(control, EM_SETLIMITTEXT, kNumberBoxLength, 0);
            SetWindowSubclass(control, NumberBoxProc, 0, 0);
        }
    }
}

// E.g. at 144 DPI the script-name list at (88, 8), 216 by 260, becomes (132, 12), 324 by 390.
ScopedFont LayOut(HWND window, UINT dpi) {
    ScopedFont font = CreateUiFont(dpi);
    for (const ControlPlace& place : kControls) {
        // A drop-down's window height is kDropDownHeight, which gives its open list room.
        bool dropDown = place.kind == Kind::DropList || place.kind == Kind::DropEdit;
        HWND control = GetDlgItem(window, place.id);
        SetWindowPos(control, nullptr, Scale(place.left, dpi), Scale(place.top, dpi),
                     Scale(place.width, dpi), Scale(dropDown ? kDropDownHeight : place.height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
        // Item -1 addresses the combo box's selection field. E.g. a 20-pixel row gives a field 14
        // high at 96 DPI and 24 high at 144 DPI.
        if (dropDown) {
            // The closed box keeps the designed height, scaled.
            SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                         Scale(place.height, dpi) - 6);
        }
    }
    return font;
}

}  // namespace lingxi::win32

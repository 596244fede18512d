// The control rules on real Win32 controls: runs the cases that the unit
// tests run on the fakes, prints each failure, and exits 1 when any failed.
#include <windows.h>

#include <string>

#include "contract/control_contract.h"
#include "e2e/contract_report.h"
#include "win32/win32_controls.h"

namespace {

using lingxi::e2e::Check;
using lingxi::e2e::failures;
using lingxi::e2e::Print;

// Counts the selection-change notifications from every child list or combo box; the rule runners
// read it through the events lambda to learn whether an action raised one.
int selectionEvents = 0;

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND &&
        (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == CBN_SELCHANGE)) {
        ++selectionEvents;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The id is both the control id and the vertical offset: id 3 is placed at y 90, so the controls
// sit 30 pixels apart.
HWND Child(HWND parent, const wchar_t* className, DWORD style, int id) {
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 0, id * 30, 200, 200,
                           parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

// Lets any notification that an action posted arrive before counting.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

}  // namespace

int wmain() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"LingxiContract";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"LingxiContract", L"contract", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                  400, nullptr, nullptr, windowClass.hInstance, nullptr);
    using namespace lingxi;
    // Messages are pumped before the count is read, so that a posted LBN_SELCHANGE or
    // CBN_SELCHANGE has reached Proc and been counted.
    auto events = [] {
        Pump();
        return selectionEvents;
    };
    // LBS_NOTIFY is needed for the list box to send LBN_SELCHANGE to Proc at all.
    win32::Win32ListBox list(Child(window, L"LISTBOX", LBS_NOTIFY | WS_VSCROLL, 1));
    contract::ListBoxRules(list, events, Check);
    win32::Win32ComboBox dropList(Child(window, L"COMBOBOX", CBS_DROPDOWNLIST, 2));
    contract::ComboBoxRules(dropList, events, Check);
    // A drop-down with an edit field gets the same combo rules as the drop-down list, plus the
    // rules for editable combos.
    win32::Win32ComboBox dropEdit(Child(window, L"COMBOBOX", CBS_DROPDOWN, 3));
    contract::ComboBoxRules(dropEdit, events, Check);
    contract::EditableComboRules(dropEdit, Check);
    win32::Win32Timer timer(window, 1);
    contract::TimerRules(timer, Check);
    win32::Win32CheckBox box(Child(window, L"BUTTON", BS_AUTOCHECKBOX, 4));
    contract::CheckBoxRules(box, Check);
    win32::Win32EditBox edit(Child(window, L"EDIT", ES_AUTOHSCROLL, 5));
    contract::EditBoxRules(edit, Check);
    win32::Win32Window title(window);
    contract::WindowRules(title, Check);
    DestroyWindow(window);
    // Returns 1 once any Check has failed, as counted in the shared failure counter.
    return failures == 0 ? 0 : 1;
}

/*
 * Implements the control ports by sending Win32 messages to the handle each object holds. GBK
 * strings are widened on the way in and turned back into GBK on the way out. List boxes and combo
 * boxes share helpers for reading and replacing items, because both use parallel messages. No
 * object owns or destroys its handle. The timer remembers its period, so repeating a period is a
 * no-op.
 */
#include "win32/win32_controls.h"

#include "win32/wide.h"
#include "win32/window_text.h"

namespace lingxi::win32 {
namespace {

std::string WindowText(HWND window) {
    return Gbk(WindowTextOf(window));
}

LRESULT Send(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(control, message, wParam, lParam);
}

// The pointer is valid only while `text` lives. With a Wide(...) temporary, that is until the end
// of the one Send call.
LPARAM TextParam(const std::wstring& text) {
    return reinterpret_cast<LPARAM>(text.c_str());
}

// Reads item `index` with the given length and text messages of a list or
// combo box.
std::string ItemTextOf(HWND control, int index, UINT lengthMessage, UINT textMessage) {
    // The length is asked for before the index is checked. A negative index, or LB_ERR (-1) for an
    // index past the end, gives an empty string.
    LRESULT length = Send(control, lengthMessage, static_cast<WPARAM>(index));
    if (index < 0 || length < 0) {
        return {};
    }
    // One extra character for the NUL that the text message writes after the text.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    length = Send(control, textMessage, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(text.data()));
    // Cut to the reported length, which drops the NUL and any slack.
    text.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    return Gbk(text);
}

// Replaces the text of item `index` of a list or combo box, which has no
// message for that: delete, insert at the same place, reselect.
void ReplaceItem(HWND control, int index, const std::string& text, UINT countMessage,
                 UINT deleteMessage, UINT insertMessage, UINT getSelection, UINT setSelection) {
    // An index out of range changes nothing.
    if (index < 0 || index >= static_cast<int>(Send(control, countMessage))) {
        return;
    }
    // Read before the delete, which removes that item's selection.
    bool wasSelected = static_cast<int>(Send(control, getSelection)) == index;
    Send(control, deleteMessage, static_cast<WPARAM>(index));
    // Inserting at the same index puts the new text where the old was. E.g. with A, B, C,
    // replacing 1 deletes B and inserts before C.
    Send(control, insertMessage, static_cast<WPARAM>(index), TextParam(Wide(text)));
    if (wasSelected) {
        Send(control, setSelection, static_cast<WPARAM>(index));
    }
}

}  // namespace

std::string Win32Window::Title() const {
    return WindowText(window_);
}
void Win32Window::SetTitle(const std::string& title) {
    SetWindowTextW(window_, Wide(title).c_str());
}
// Moves the window only horizontally. The current top is kept from the window rectangle, and
// SWP_NOSIZE makes the zero width and height ignored.
void Win32Window::SetLeft(int left) {
    RECT frame;
    GetWindowRect(window_, &frame);
    SetWindowPos(window_, nullptr, left, frame.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
// Returns an empty Corners when the window is hidden or minimized, or when its rectangle can't be
// read. Otherwise returns the frame's screen rectangle.
Corners Win32Window::Area() const {
    RECT frame;
    if (!IsWindowVisible(window_) || IsIconic(window_) || !GetWindowRect(window_, &frame)) {
        return {};
    }
    return {frame.left, frame.top, frame.right, frame.bottom};
}
// True when the topmost window at the point is this window or one of its children, because a
// child's root ancestor is the top-level window.
bool Win32Window::ShowsAt(Point point) const {
    HWND under = WindowFromPoint(POINT{point.x, point.y});
    return under != nullptr && GetAncestor(under, GA_ROOT) == window_;
}
// Posts rather than sends, so the close is handled later by the message loop and not inside the
// caller.
void Win32Window::Close() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
}
// `::` calls the Win32 function rather than this method. The hot key arrives at this window as
// WM_HOTKEY with `id`.
bool Win32Window::RegisterHotKey(int id, std::uint32_t modifiers, std::uint8_t virtualKey) {
    return ::RegisterHotKey(window_, id, modifiers, virtualKey) != FALSE;
}
void Win32Window::UnregisterHotKey(int id) {
    ::UnregisterHotKey(window_, id);
}

int Win32ListBox::Count() const {
    return static_cast<int>(Send(control_, LB_GETCOUNT));
}
std::string Win32ListBox::ItemText(int index) const {
    return ItemTextOf(control_, index, LB_GETTEXTLEN, LB_GETTEXT);
}
void Win32ListBox::Clear() {
    Send(control_, LB_RESETCONTENT);
}
void Win32ListBox::Add(const std::string& text) {
    Send(control_, LB_ADDSTRING, 0, TextParam(Wide(text)));
}
void Win32ListBox::AddAll(const std::vector<std::string>& texts) {
    // Without redrawing between the items: a list box that repaints at every
    // item takes milliseconds an item, minutes for a long script.
    std::size_t bytes = 0;
    // The LB_INITSTORAGE estimate is each text's size plus its NUL, times sizeof(wchar_t). E.g.
    // "ab" and "cde" give (3 + 4) * 2 = 14 bytes.
    for (const std::string& text : texts) {
        bytes += (text.size() + 1) * sizeof(wchar_t);
    }
    Send(control_, WM_SETREDRAW, FALSE);
    Send(control_, LB_INITSTORAGE, texts.size(), static_cast<LPARAM>(bytes));
    for (const std::string& text : texts) {
        Send(control_, LB_ADDSTRING, 0, TextParam(Wide(text)));
    }
    // Turning redraw back on does not repaint, so the whole list is invalidated next.
    Send(control_, WM_SETREDRAW, TRUE);
    InvalidateRect(control_, nullptr, TRUE);
}
void Win32ListBox::Insert(int index, const std::string& text) {
    // An index at or past the end becomes -1, which LB_INSERTSTRING takes as "append".
    WPARAM at = index >= Count() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(index);
    Send(control_, LB_INSERTSTRING, at, TextParam(Wide(text)));
}
void Win32ListBox::SetItemText(int index, const std::string& text) {
    ReplaceItem(control_, index, text, LB_GETCOUNT, LB_DELETESTRING, LB_INSERTSTRING, LB_GETCURSEL,
                LB_SETCURSEL);
}
void Win32ListBox::Remove(int index) {
    Send(control_, LB_DELETESTRING, static_cast<WPARAM>(index));
}
int Win32ListBox::Selected() const {
    return static_cast<int>(Send(control_, LB_GETCURSEL));
}
void Win32ListBox::Select(int index) {
    // LB_SETCURSEL raises no selection event; -1 clears the selection.
    Send(control_, LB_SETCURSEL, static_cast<WPARAM>(ClampSelection(index, Count())));
}
bool Win32ListBox::IsEnabled() const {
    return IsWindowEnabled(control_) != 0;
}
void Win32ListBox::SetEnabled(bool enabled) {
    EnableWindow(control_, enabled ? TRUE : FALSE);
}

int Win32ComboBox::Count() const {
    return static_cast<int>(Send(control_, CB_GETCOUNT));
}
std::string Win32ComboBox::ItemText(int index) const {
    return ItemTextOf(control_, index, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}
void Win32ComboBox::Add(const std::string& text) {
    Send(control_, CB_ADDSTRING, 0, TextParam(Wide(text)));
}
void Win32ComboBox::SetItemText(int index, const std::string& text) {
    ReplaceItem(control_, index, text, CB_GETCOUNT, CB_DELETESTRING, CB_INSERTSTRING, CB_GETCURSEL,
                CB_SETCURSEL);
}
int Win32ComboBox::Selected() const {
    return static_cast<int>(Send(control_, CB_GETCURSEL));
}
void Win32ComboBox::Select(int index) {
    // CB_SETCURSEL raises no selection event; -1 clears the selection.
    Send(control_, CB_SETCURSEL, static_cast<WPARAM>(ClampSelection(index, Count())));
}
std::string Win32ComboBox::Text() const {
    return WindowText(control_);
}
void Win32ComboBox::SetText(const std::string& text) {
    SetWindowTextW(control_, Wide(text).c_str());
}
// Returns the field's text as UTF-16 without the GBK round trip that Text() makes.
std::u16string Win32ComboBox::TypedText() const {
    std::wstring text = WindowTextOf(control_);
    return std::u16string(text.begin(), text.end());
}

// Only BST_CHECKED counts, so an indeterminate state reads as unchecked.
bool Win32CheckBox::IsChecked() const {
    return Send(control_, BM_GETCHECK) == BST_CHECKED;
}
void Win32CheckBox::SetChecked(bool checked) {
    Send(control_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

std::string Win32EditBox::Text() const {
    return WindowText(control_);
}
void Win32EditBox::SetText(const std::string& text) {
    SetWindowTextW(control_, Wide(text).c_str());
}

void Win32Timer::SetPeriod(int milliseconds) {
    // Zero and negative periods both mean stopped.
    int period = milliseconds > 0 ? milliseconds : 0;
    // Returning here keeps a running timer from being restarted and its next tick from being put
    // off.
    if (period == period_) {
        return;
    }
    period_ = period;
    if (period == 0) {
        KillTimer(window_, id_);
    } else {
        // SetTimer on a running timer restarts it with the new period.
        SetTimer(window_, id_, static_cast<UINT>(period), nullptr);
    }
}

}  // namespace lingxi::win32

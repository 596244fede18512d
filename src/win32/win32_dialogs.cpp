#include "win32/win32_dialogs.h"
#include "win32/window_text.h"

#include <vector>

#include "win32/dialog_template.h"
#include "win32/ui_font.h"
#include "win32/wide.h"
#include "win32/window_text.h"

namespace lingxi::win32 {
namespace {

constexpr wchar_t kMessageCaption[] = L"信息：";
constexpr wchar_t kInputCaption[] = L"请输入：";
constexpr wchar_t kOkText[] = L"确认输入(&O)";
constexpr wchar_t kCancelText[] = L"取消(&C)";
constexpr wchar_t kChooseCaption[] = L"请选择：";
constexpr wchar_t kLinesCaption[] = L"编辑整个脚本";
constexpr wchar_t kChooseText[] = L"确定(&O)";
constexpr WORD kPromptId = 100;
constexpr WORD kEditId = 101;
constexpr WORD kListId = 102;

void SetFontOfChildren(HWND dialog, HFONT font) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

// At WM_INITDIALOG: keeps the dialog's state (`lParam`) with it, gives its
// controls the UI font at its DPI and shows the prompt.
template <class State>
State* TakeState(HWND dialog, LPARAM lParam) {
    auto* state = reinterpret_cast<State*>(lParam);
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    state->font = CreateUiFont(GetDpiForWindow(dialog));
    SetFontOfChildren(dialog, state->font.Get());
    SetDlgItemTextW(dialog, kPromptId, state->prompt.c_str());
    return state;
}

// At WM_COMMAND: `answered` (OK, or the box's own way of answering) takes
// the answer and closes the box with IDOK; Cancel closes it with IDCANCEL.
// Whether the command was either.
template <class TakeAnswer>
bool Closes(HWND dialog, WPARAM wParam, bool answered, TakeAnswer takeAnswer) {
    if (answered) {
        takeAnswer();
        EndDialog(dialog, IDOK);
        return true;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return true;
    }
    return false;
}

struct InputState {
    std::wstring prompt;
    std::wstring text;
    ScopedFont font;
    bool manyLines = false;  // the whole-script box, not a one-line answer
};

INT_PTR CALLBACK InputProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<InputState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            state = TakeState<InputState>(dialog, lParam);
            HWND edit = GetDlgItem(dialog, kEditId);
            SetForegroundWindow(dialog);
            if (!state->manyLines) {
                SetWindowTextW(edit, state->text.c_str());
                SendMessageW(edit, EM_SETSEL, 0, -1);
                return TRUE;  // focus goes to the edit box, the first tab stop
            }
            // A script may be longer than an edit box takes by default; the
            // caret starts at the top, nothing selected, so that a key typed
            // first does not replace the whole script.
            SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
            SetWindowTextW(edit, state->text.c_str());
            SetFocus(edit);
            SendMessageW(edit, EM_SETSEL, 0, 0);
            return FALSE;
        }
        case WM_COMMAND:
            return Closes(dialog, wParam, LOWORD(wParam) == IDOK,
                          [&] { state->text = WindowTextOf(GetDlgItem(dialog, kEditId)); })
                       ? TRUE
                       : FALSE;
        default:
            break;
    }
    return FALSE;
}

struct ChoiceState {
    std::wstring prompt;
    std::vector<std::wstring> items;
    int chosen = -1;
    ScopedFont font;
};

INT_PTR CALLBACK ChoiceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<ChoiceState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            state = TakeState<ChoiceState>(dialog, lParam);
            for (const std::wstring& item : state->items) {
                SendDlgItemMessageW(dialog, kListId, LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(item.c_str()));
            }
            SendDlgItemMessageW(dialog, kListId, LB_SETCURSEL, 0, 0);
            SetForegroundWindow(dialog);
            return TRUE;
        }
        case WM_COMMAND: {
            const bool chosen = LOWORD(wParam) == IDOK ||
                                (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK);
            return Closes(dialog, wParam, chosen,
                          [&] {
                              state->chosen = static_cast<int>(
                                  SendDlgItemMessageW(dialog, kListId, LB_GETCURSEL, 0, 0));
                          })
                       ? TRUE
                       : FALSE;
        }
        default:
            break;
    }
    return FALSE;
}

// Task-modal: the thread's other windows take no input while the box is
// open, and get it back afterwards.
class ThreadWindowsDisabled {
public:
    ThreadWindowsDisabled() {
        EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(&disabled_));
    }
    ~ThreadWindowsDisabled() {
        for (HWND window : disabled_) {
            EnableWindow(window, TRUE);
        }
    }
    ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
    ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Disable(HWND window, LPARAM list) {
        if (IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
    }
    std::vector<HWND> disabled_;
};

}  // namespace

INT_PTR Win32Dialogs::ShowModal(DialogTemplate& form, MessageOwner owner, DLGPROC proc,
                                void* state) {
    if (owner == MessageOwner::MainWindow) {
        return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.Get(), mainWindow_, proc,
                                       reinterpret_cast<LPARAM>(state));
    }
    ThreadWindowsDisabled modal;
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.Get(), nullptr, proc,
                                   reinterpret_cast<LPARAM>(state));
}

MessageAnswer Win32Dialogs::ShowMessage(const std::string& text, MessageButtons buttons,
                                        MessageOwner owner) {
    UINT style = buttons == MessageButtons::YesNo         ? MB_YESNO
                 : buttons == MessageButtons::YesNoCancel ? MB_YESNOCANCEL
                                                          : MB_OK;
    HWND ownerWindow = owner == MessageOwner::MainWindow ? mainWindow_ : nullptr;
    if (ownerWindow == nullptr) {
        style |= MB_TASKMODAL;
    }
    int answer = MessageBoxW(ownerWindow, Wide(text).c_str(), kMessageCaption, style);
    if (buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    if (answer == IDYES) {
        return MessageAnswer::Yes;
    }
    // The close box of a Yes/No/Cancel box is its Cancel.
    return answer == IDCANCEL && buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel
                                                                        : MessageAnswer::No;
}

std::optional<std::u16string> Win32Dialogs::AskText(const std::string& prompt,
                                                    const std::string& initial,
                                                    MessageOwner owner) {
    DialogTemplate form(kInputCaption, 220, 74);
    form.Item(kStaticClass, L"", kPromptId, SS_LEFT, 8, 6, 204, 18);
    form.Item(kEditClass, L"", kEditId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 26, 204, 14);
    form.Item(kButtonClass, kOkText, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 58, 50, 70, 16);
    form.Item(kButtonClass, kCancelText, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 142, 50, 70, 16);
    InputState state{Wide(prompt), Wide(initial), ScopedFont()};
    const INT_PTR result = ShowModal(form, owner, InputProc, &state);
    if (result != IDOK) {
        return std::nullopt;
    }
    return std::u16string(state.text.begin(), state.text.end());
}

std::optional<int> Win32Dialogs::ChooseItem(const std::string& prompt,
                                            const std::vector<std::string>& items,
                                            MessageOwner owner) {
    DialogTemplate form(kChooseCaption, 260, 190);
    form.Item(kStaticClass, L"", kPromptId, SS_LEFT, 8, 6, 244, 18);
    form.Item(kListBoxClass, L"", kListId,
              WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 8, 26, 244,
              136);
    form.Item(kButtonClass, kChooseText, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 98, 168, 70, 16);
    form.Item(kButtonClass, kCancelText, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 182, 168, 70, 16);
    ChoiceState state{Wide(prompt), {}, -1, ScopedFont()};
    for (const std::string& item : items) {
        state.items.push_back(Wide(item));
    }
    const INT_PTR result = ShowModal(form, owner, ChoiceProc, &state);
    if (result != IDOK || state.chosen < 0) {
        return std::nullopt;
    }
    return state.chosen;
}

// Enter starts a new line in the box; OK is a click or Alt+O.
std::optional<std::u16string> Win32Dialogs::EditLines(const std::string& prompt,
                                                      const std::u16string& text,
                                                      MessageOwner owner) {
    DialogTemplate form(kLinesCaption, 300, 250);
    form.Item(kStaticClass, L"", kPromptId, SS_LEFT, 8, 6, 284, 18);
    form.Item(kEditClass, L"", kEditId,
              WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                  ES_AUTOHSCROLL | ES_WANTRETURN,
              8, 26, 284, 196);
    form.Item(kButtonClass, kOkText, IDOK, BS_PUSHBUTTON | WS_TABSTOP, 138, 228, 70, 16);
    form.Item(kButtonClass, kCancelText, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 222, 228, 70, 16);
    InputState state{Wide(prompt), std::wstring(text.begin(), text.end()), ScopedFont(), true};
    const INT_PTR result = ShowModal(form, owner, InputProc, &state);
    if (result != IDOK) {
        return std::nullopt;
    }
    return std::u16string(state.text.begin(), state.text.end());
}

// A console takes the text as UTF-16, whatever its code page; a file or a
// pipe takes it in GBK, the system's own code page for this program's users.
void Win32Dialogs::WriteStandardError(const std::string& text) {
    HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(stream, &mode)) {
        const std::wstring line = Wide(text) + L"\r\n";
        WriteConsoleW(stream, line.c_str(), static_cast<DWORD>(line.size()), &written, nullptr);
        return;
    }
    const std::string line = text + "\r\n";
    WriteFile(stream, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace lingxi::win32

// The Dialogs port: the system message box, and an input box and a list
// box of ours, all
// captioned in Chinese and shown task-modal when they have no owner.
#pragma once

#include "win32/no_ansi_macros.h"

#include "ports/dialogs.h"
#include "win32/dialog_template.h"

namespace lingxi::win32 {

class Win32Dialogs : public Dialogs {
public:
    explicit Win32Dialogs(HWND mainWindow) : mainWindow_(mainWindow) {}

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageOwner owner) override;
    std::optional<std::u16string> AskText(const std::string& prompt, const std::string& initial,
                                          MessageOwner owner = MessageOwner::None) override;
    std::optional<int> ChooseItem(const std::string& prompt, const std::vector<std::string>& items,
                                  MessageOwner owner) override;
    std::optional<std::u16string> EditLines(const std::string& prompt, const std::u16string& text,
                                            MessageOwner owner) override;
    void WriteStandardError(const std::string& text) override;

private:
    // Shows the box of `form` modally: owned by the main window, or
    // task-modal without an owner.
    INT_PTR ShowModal(DialogTemplate& form, MessageOwner owner, DLGPROC proc, void* state);

    HWND mainWindow_;
};

}  // namespace lingxi::win32

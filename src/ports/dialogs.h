// Port to the modal boxes of the program. The caption ("信息：" or
// "请输入：") and the buttons' texts are the adapter's; the core gives the
// prompt and reads the answer.
//
// Threads: every method is called on the GUI thread only.
#pragma once

#include "ports/port.h"

#include <optional>
#include <string>
#include <vector>

namespace lingxi {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageOwner { None, MainWindow };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class Dialogs : public Port {
public:
    // Shows a modal message box and returns the button that closed it.
    // Without an owner the box is task-modal: timers and triggers still run.
    virtual MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                                      MessageOwner owner) = 0;

    // Shows the modal input box with `prompt` and `initial` (GBK) in its
    // field. Returns the field's text on OK (possibly empty), as the user
    // typed it in UTF-16, since it may hold characters that GBK has no form
    // for; nullopt on Cancel.
    virtual std::optional<std::u16string> AskText(const std::string& prompt,
                                                  const std::string& initial,
                                                  MessageOwner owner = MessageOwner::None) = 0;

    // Shows a modal list of `items` under `prompt`, with OK and Cancel.
    // Returns the index of the item chosen (selected on OK, or
    // double-clicked), nullopt on Cancel or OK with none selected.
    virtual std::optional<int> ChooseItem(const std::string& prompt,
                                          const std::vector<std::string>& items,
                                          MessageOwner owner) = 0;

    // Shows a modal box with `prompt` above a box of many lines holding
    // `text`, in which the user types and pastes freely. Returns the box's
    // text on OK, lines ending in "\r\n", as typed in UTF-16; nullopt on
    // Cancel.
    virtual std::optional<std::u16string> EditLines(const std::string& prompt,
                                                    const std::u16string& text,
                                                    MessageOwner owner) = 0;

    // Writes `text` (GBK) and a line break to the program's standard error
    // stream when it has one (started from a console, or with the stream
    // redirected to a file or a pipe); does nothing otherwise.
    virtual void WriteStandardError(const std::string& text) = 0;
};

}  // namespace lingxi

// The boxes of a program that nobody watches: started with /exit (by the
// Task Scheduler at night, say), a message that only informs would wait for
// an OK that nobody clicks, and the program would never end. Such a message
// goes to the run record and the standard error stream instead, and the
// program goes on as if OK had been clicked. A question (yes or no, a name,
// a choice) is shown as before: answering it decides what happens to the
// user's scripts, which is never done for them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "ports/dialogs.h"
#include "runner/run_record.h"

namespace lingxi {

class UnattendedDialogs : public Dialogs {
public:
    UnattendedDialogs(Dialogs& shown, RunRecord& record, bool unattended)
        : shown_(shown), record_(record), unattended_(unattended) {}

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageOwner owner) override;
    std::optional<std::u16string> AskText(const std::string& prompt, const std::string& initial,
                                          MessageOwner owner = MessageOwner::None) override {
        return shown_.AskText(prompt, initial, owner);
    }
    std::optional<int> ChooseItem(const std::string& prompt, const std::vector<std::string>& items,
                                  MessageOwner owner) override {
        return shown_.ChooseItem(prompt, items, owner);
    }
    std::optional<std::u16string> EditLines(const std::string& prompt, const std::u16string& text,
                                            MessageOwner owner) override {
        return shown_.EditLines(prompt, text, owner);
    }
    void WriteStandardError(const std::string& text) override { shown_.WriteStandardError(text); }

private:
    Dialogs& shown_;
    RunRecord& record_;
    bool unattended_;
    Text notShown_;  // the record's words before a message not shown
};

}  // namespace lingxi

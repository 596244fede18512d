/*
 * Edits the step list of the current script and saves it into the store. Single lines come from
 * the combo box or a prompt and pass the refusalOf_ check through Takes. A whole script passes
 * CheckLines with checkLine_ and is reopened until it is accepted or cancelled. Save checks the
 * line count and the stored-format separators, asks whether to update the selected script or add a
 * new one, and commits through CommitOrSay with the list box.
 */
#include "scripts/script_editor.h"

#include "base/codepage.h"
#include "scripts/script_list.h"
#include "scripts/script_record.h"

namespace lingxi {

void ScriptEditor::Say(const Text& text) {
    dialogs_.ShowMessage(text, MessageButtons::Ok, MessageOwner::None);
}

bool ScriptEditor::Takes(std::string_view line) {
    // On refusal, its text is shown and the line is rejected.
    std::optional<Text> refusal = refusalOf_(line);
    if (refusal) {
        Say(*refusal);
    }
    return !refusal;
}

void ScriptEditor::AddLine() {
    std::u16string typed = 组合框增加脚本_.TypedText();
    if (typed.empty()) {
        return;
    }
    // ExactGbk gives nullopt when a character has no GBK form, so nothing is added that would be
    // stored as "?".
    std::optional<Text> line = ExactGbk(typed);
    if (!line) {
        return Say(texts_.notGbk);
    }
    if (!Takes(*line)) {
        return;
    }
    int selected = 列表框脚本内容_.Selected();
    // With no selection the line is appended; otherwise it goes right after the selected line.
    if (selected < 0) {
        列表框脚本内容_.Add(*line);
    } else {
        列表框脚本内容_.Insert(selected + 1, *line);
    }
    // The index one past the last clamps to the last line.
    列表框脚本内容_.Select(列表框脚本内容_.Count());
}

void ScriptEditor::EditLine() {
    int selected = 列表框脚本内容_.Selected();
    if (selected < 0) {
        return;
    }
    std::optional<Text> line =
        AskForText(dialogs_, texts_, texts_.editLinePrompt, 列表框脚本内容_.ItemText(selected));
    if (line && Takes(*line)) {
        列表框脚本内容_.SetItemText(selected, *line);
        列表框脚本内容_.Select(selected);
    }
}

void ScriptEditor::SwapLines(int a, int b) {
    Text first = 列表框脚本内容_.ItemText(a);
    列表框脚本内容_.SetItemText(a, 列表框脚本内容_.ItemText(b));
    列表框脚本内容_.SetItemText(b, first);
    // The selection follows the moved line.
    列表框脚本内容_.Select(b);
}

void ScriptEditor::MoveLineUp() {
    int selected = 列表框脚本内容_.Selected();
    if (selected >= 1) {
        SwapLines(selected, selected - 1);
    }
}

void ScriptEditor::MoveLineDown() {
    int selected = 列表框脚本内容_.Selected();
    // The second test keeps the last line from swapping past the end.
    if (selected >= 0 && selected + 1 < 列表框脚本内容_.Count()) {
        SwapLines(selected, selected + 1);
    }
}

void ScriptEditor::DeleteLine() {
    int selected = 列表框脚本内容_.Selected();
    if (selected >= 0) {
        列表框脚本内容_.Remove(selected);
        // After a removal nothing stays selected.
        列表框脚本内容_.Select(-1);
    }
}

void ScriptEditor::Save() {
    // Fewer than two lines are refused before anything else is checked.
    if (列表框脚本内容_.Count() < 2) {
        return Say(texts_.tooFewLines);
    }
    TextList lines = AllLines(列表框脚本内容_);
    if (AnyBreaksStoredFormat(lines)) {
        return Say(texts_.separatorInText);
    }
    int selected = 列表框脚本名称_.Selected();
    std::optional<Text> name;
    // Only a selected, stored script is offered an update; otherwise the script is saved under a
    // new name.
    if (store_.IsStored(selected)) {
        Text current = store_.At(selected).name;
        MessageAnswer answer = dialogs_.ShowMessage(texts_.updateQuestion + current,
                                                    MessageButtons::YesNo, MessageOwner::None);
        if (answer == MessageAnswer::Yes) {
            // The update keeps the script's name and replaces only its lines.
            store_.At(selected) = {current, lines};
            return CommitOrSay(store_, 列表框脚本名称_, selected, dialogs_, texts_);
        }
        // Answering No saves the lines as a new script under a name typed now.
        name = AskForText(dialogs_, texts_, texts_.saveAsNewPrompt, {});
    } else {
        name = AskForText(dialogs_, texts_, texts_.namePrompt, {});
    }
    if (!name) {
        return;
    }
    // The lines were checked earlier; the new name is checked only here.
    if (BreaksStoredFormat(*name)) {
        return Say(texts_.separatorInText);
    }
    store_.Append({*name, lines});
    // Passes the count after the append, the new script being the last one.
    CommitOrSay(store_, 列表框脚本名称_, static_cast<int>(store_.Scripts().size()), dialogs_,
                texts_);
}

void ScriptEditor::EditWhole() {
    std::u16string text;
    for (const Text& line : AllLines(列表框脚本内容_)) {
        // Each line ends with CRLF, so the dialog shows one step per line.
        text += GbkToUtf16(line) + u"\r\n";
    }
    while (true) {
        std::optional<std::u16string> typed =
            dialogs_.EditLines(texts_.editWholePrompt, text, MessageOwner::MainWindow);
        if (!typed) {
            return;
        }
        // NonEmptyLines drops blank lines before they are checked.
        CheckedLines checked = CheckLines(NonEmptyLines(*typed), 1, texts_, checkLine_);
        if (!checked.refusal) {
            列表框脚本内容_.Clear();
            列表框脚本内容_.AddAll(checked.lines);
            return;
        }
        Say(*checked.refusal);
        // The dialog reopens with what was typed, not with the original lines.
        text = *typed;
    }
}

}  // namespace lingxi

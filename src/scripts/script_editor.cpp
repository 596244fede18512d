#include "scripts/script_editor.h"

#include "base/codepage.h"
#include "scripts/script_list.h"
#include "scripts/script_record.h"

namespace lingxi {

TextList ScriptEditor::Templates() {
    TextList templates;
    for (const char* item :
         {"-1,1000", "鼠标移到,,", "鼠标左键单击", "鼠标左键双击", "鼠标右键单击",
          "鼠标左键区域单击,,,,", "鼠标右键区域单击,,,,", "键盘按键,", "键盘特殊按键,", "显示桌面",
          "全选", "删除", "粘贴,", "延迟,", "启动程序,", "继续执行脚本,", "图片相同时,,,,,",
          // Added after the original seventeen.
          "找图单击,0,0,0,0,", "找图右键单击,0,0,0,0,", "找图双击,0,0,0,0,", "组合键,"}) {
        templates.push_back(Utf8ToGbk(item));
    }
    return templates;
}

void ScriptEditor::AddLine() {
    Text line = templates_.Text();
    if (line.empty()) {
        return;
    }
    int selected = steps_.Selected();
    if (selected < 0) {
        steps_.Add(line);
    } else {
        steps_.Insert(selected + 1, line);
    }
    // The index one past the last clamps to the last line.
    steps_.Select(steps_.Count());
}

void ScriptEditor::EditLine() {
    int selected = steps_.Selected();
    if (selected < 0) {
        return;
    }
    std::optional<Text> line =
        AskForText(dialogs_, texts_.editLinePrompt, steps_.ItemText(selected));
    if (line) {
        steps_.SetItemText(selected, *line);
        steps_.Select(selected);
    }
}

void ScriptEditor::SwapLines(int a, int b) {
    Text first = steps_.ItemText(a);
    steps_.SetItemText(a, steps_.ItemText(b));
    steps_.SetItemText(b, first);
    steps_.Select(b);
}

void ScriptEditor::MoveLineUp() {
    int selected = steps_.Selected();
    if (selected >= 1) {
        SwapLines(selected, selected - 1);
    }
}

void ScriptEditor::MoveLineDown() {
    int selected = steps_.Selected();
    if (selected >= 0 && selected + 1 < steps_.Count()) {
        SwapLines(selected, selected + 1);
    }
}

void ScriptEditor::DeleteLine() {
    int selected = steps_.Selected();
    if (selected >= 0) {
        steps_.Remove(selected);
        steps_.Select(-1);
    }
}

void ScriptEditor::Save() {
    auto say = [this](const Text& text) {
        dialogs_.ShowMessage(text, MessageButtons::Ok, MessageOwner::None);
    };
    if (steps_.Count() < 2) {
        return say(texts_.tooFewLines);
    }
    TextList lines = AllLines(steps_);
    if (AnyBreaksStoredFormat(lines)) {
        return say(texts_.separatorInText);
    }
    int selected = names_.Selected();
    std::optional<Text> name;
    if (IsStoredScript(table_, selected)) {
        Text current = ScriptName(RecordAt(table_, selected));
        MessageAnswer answer = dialogs_.ShowMessage(texts_.updateQuestion + current,
                                                    MessageButtons::YesNo, MessageOwner::None);
        if (answer == MessageAnswer::Yes) {
            RecordAt(table_, selected) = MakeRecord(current, lines);
            return CommitOrSay(store_, selected, dialogs_, texts_);
        }
        name = AskForText(dialogs_, texts_.saveAsNewPrompt, {});
    } else {
        name = AskForText(dialogs_, texts_.namePrompt, {});
    }
    if (!name) {
        return;
    }
    if (BreaksStoredFormat(*name)) {
        return say(texts_.separatorInText);
    }
    table_.push_back(MakeRecord(*name, lines));
    CommitOrSay(store_, static_cast<int>(table_.size()), dialogs_, texts_);
}

}  // namespace lingxi

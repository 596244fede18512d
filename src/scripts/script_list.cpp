#include "scripts/script_list.h"

#include <algorithm>

#include "scripts/script_record.h"

namespace lingxi {

void LoadSelectedScript(const TextList& scriptTable, const ListBox& 列表框脚本名称,
                        ListBox& 列表框脚本内容) {
    int selected = 列表框脚本名称.Selected();
    if (selected < 0) {
        return;
    }
    列表框脚本内容.Clear();
    if (selected == 0 || static_cast<std::size_t>(selected) > scriptTable.size()) {
        return;
    }
    for (const Text& line : ScriptLines(scriptTable[static_cast<std::size_t>(selected - 1)])) {
        列表框脚本内容.Add(line);
    }
}

std::optional<Text> AskForText(Dialogs& dialogs, const Text& prompt, const Text& initial,
                               MessageOwner owner) {
    std::optional<Text> answer = dialogs.AskText(prompt, initial, owner);
    if (!answer || answer->empty()) {
        return std::nullopt;
    }
    return answer;
}

bool BreaksStoredFormat(std::string_view text) {
    return Find(text, kRecordSeparator) > 0 || Find(text, kLineSeparator) > 0;
}

TextList AllLines(const ListBox& 列表框脚本内容) {
    TextList lines;
    for (int i = 0; i < 列表框脚本内容.Count(); ++i) {
        lines.push_back(列表框脚本内容.ItemText(i));
    }
    return lines;
}

void ScriptList::OnDoubleClick() {
    int selected = names_.Selected();
    if (selected <= 0 || static_cast<std::size_t>(selected) > table_.size()) {
        dialogs_.ShowMessage(texts_.selectToRename, MessageButtons::Ok, MessageOwner::None);
        return;
    }
    std::optional<Text> name =
        AskForText(dialogs_, texts_.newNamePrompt, names_.ItemText(selected));
    if (!name) {
        return;
    }
    TextList lines = AllLines(steps_);
    if (BreaksStoredFormat(*name) || std::any_of(lines.begin(), lines.end(), BreaksStoredFormat)) {
        dialogs_.ShowMessage(texts_.separatorInText, MessageButtons::Ok, MessageOwner::None);
        return;
    }
    table_[static_cast<std::size_t>(selected - 1)] = MakeRecord(*name, lines);
    store_.Commit(selected);
}

void ScriptList::Swap(int a, int b) {
    std::swap(table_[static_cast<std::size_t>(a - 1)], table_[static_cast<std::size_t>(b - 1)]);
    store_.Commit(b);
}

void ScriptList::MoveUp() {
    int selected = names_.Selected();
    if (selected > 1 && static_cast<std::size_t>(selected) <= table_.size()) {
        Swap(selected, selected - 1);
    }
}

void ScriptList::MoveDown() {
    int selected = names_.Selected();
    if (selected >= 1 && selected < names_.Count() - 1 &&
        static_cast<std::size_t>(selected) < table_.size()) {
        Swap(selected, selected + 1);
    }
}

void ScriptList::Delete() {
    int selected = names_.Selected();
    if (selected <= 0 || selected >= names_.Count() ||
        static_cast<std::size_t>(selected) > table_.size()) {
        return;
    }
    steps_.Clear();
    table_.erase(table_.begin() + (selected - 1));
    store_.Commit(-1);
}

}  // namespace lingxi

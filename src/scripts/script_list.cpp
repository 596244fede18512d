#include "scripts/script_list.h"

#include <algorithm>

#include "scripts/script_record.h"

namespace lingxi {

void CommitOrSay(ScriptStore& store, int selectIndex, Dialogs& dialogs, const LibraryTexts& texts) {
    if (!store.Commit(selectIndex)) {
        dialogs.ShowMessage(texts.saveFailed, MessageButtons::Ok, MessageOwner::None);
    }
}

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

bool AnyBreaksStoredFormat(const TextList& texts) {
    return std::any_of(texts.begin(), texts.end(), BreaksStoredFormat);
}

bool IsStoredScript(const TextList& scriptTable, int index) {
    return index >= 1 && static_cast<std::size_t>(index) <= scriptTable.size();
}

Text& RecordAt(TextList& scriptTable, int index) {
    return scriptTable[static_cast<std::size_t>(index - 1)];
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
    if (!IsStoredScript(table_, selected)) {
        dialogs_.ShowMessage(texts_.selectToRename, MessageButtons::Ok, MessageOwner::None);
        return;
    }
    std::optional<Text> name =
        AskForText(dialogs_, texts_.newNamePrompt, names_.ItemText(selected));
    if (!name) {
        return;
    }
    TextList lines = AllLines(steps_);
    if (BreaksStoredFormat(*name) || AnyBreaksStoredFormat(lines)) {
        dialogs_.ShowMessage(texts_.separatorInText, MessageButtons::Ok, MessageOwner::None);
        return;
    }
    RecordAt(table_, selected) = MakeRecord(*name, lines);
    CommitOrSay(store_, selected, dialogs_, texts_);
}

void ScriptList::Swap(int a, int b) {
    std::swap(RecordAt(table_, a), RecordAt(table_, b));
    CommitOrSay(store_, b, dialogs_, texts_);
}

void ScriptList::MoveUp() {
    int selected = names_.Selected();
    if (selected > 1 && IsStoredScript(table_, selected)) {
        Swap(selected, selected - 1);
    }
}

void ScriptList::MoveDown() {
    int selected = names_.Selected();
    if (selected >= 1 && selected < names_.Count() - 1 && IsStoredScript(table_, selected + 1)) {
        Swap(selected, selected + 1);
    }
}

void ScriptList::Delete() {
    int selected = names_.Selected();
    if (selected >= names_.Count() || !IsStoredScript(table_, selected)) {
        return;
    }
    steps_.Clear();
    table_.erase(table_.begin() + (selected - 1));
    CommitOrSay(store_, -1, dialogs_, texts_);
}

}  // namespace lingxi

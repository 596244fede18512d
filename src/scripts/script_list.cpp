/*
 * Fills the name list from a ScriptStore and checks typed text against the stored format;
 * ScriptList uses these to rename, move and delete scripts. Each change first asks through
 * MayChange when lines refer to what it changes, then edits the store in memory, and CommitOrSay
 * saves, reloads, relists and reselects. List index i is store index i, since item 0 is always the
 * blank entry.
 */
#include "scripts/script_list.h"

#include <algorithm>

#include "base/codepage.h"
#include "scripts/script_record.h"

namespace lingxi {

void ListScriptNames(const ScriptStore& store, ListBox& 列表框脚本名称) {
    TextList names = {""};
    for (const Script& script : store.Scripts()) {
        names.push_back(script.name);
    }
    列表框脚本名称.Clear();
    列表框脚本名称.AddAll(names);
}

WriteResult ReloadAndList(ScriptStore& store, ListBox& 列表框脚本名称) {
    WriteResult read = store.ReloadScripts();
    if (store.FoundFile()) {
        ListScriptNames(store, 列表框脚本名称);
    }
    return read;
}

WriteResult CommitAndList(ScriptStore& store, ListBox& 列表框脚本名称, int selectIndex) {
    WriteResult saved = store.Commit();
    if (store.FoundFile()) {
        ListScriptNames(store, 列表框脚本名称);
    }
    // Listing leaves nothing selected, so the affected item is selected again afterwards.
    列表框脚本名称.Select(selectIndex);
    return saved;
}

void CommitOrSay(ScriptStore& store, ListBox& 列表框脚本名称, int selectIndex, Dialogs& dialogs,
                 const LibraryTexts& texts) {
    SayIfNotStored(CommitAndList(store, 列表框脚本名称, selectIndex), dialogs, texts.settings);
}

void LoadSelectedScript(const ScriptStore& store, const ListBox& 列表框脚本名称,
                        ListBox& 列表框脚本内容) {
    int selected = 列表框脚本名称.Selected();
    // With nothing selected the step list is kept as is; any selection, even the blank item 0,
    // clears it first.
    if (selected < 0) {
        return;
    }
    列表框脚本内容.Clear();
    if (!store.IsStored(selected)) {
        return;
    }
    列表框脚本内容.AddAll(store.At(selected).lines);
}

std::optional<Text> AskForText(Dialogs& dialogs, const LibraryTexts& texts, const Text& prompt,
                               const Text& initial, MessageOwner owner) {
    std::optional<std::u16string> answer = dialogs.AskText(prompt, initial, owner);
    if (!answer || answer->empty()) {
        return std::nullopt;
    }
    std::optional<Text> gbk = ExactGbk(*answer);
    if (!gbk) {
        dialogs.ShowMessage(texts.notGbk, MessageButtons::Ok, MessageOwner::None);
    }
    return gbk;
}

bool BreaksStoredFormat(std::string_view text) {
    return Find(text, kRecordSeparator) > 0 || Find(text, kLineSeparator) > 0;
}

bool AnyBreaksStoredFormat(const TextList& texts) {
    return std::any_of(texts.begin(), texts.end(), BreaksStoredFormat);
}

TextList AllLines(const ListBox& 列表框脚本内容) {
    TextList lines;
    for (int i = 0; i < 列表框脚本内容.Count(); ++i) {
        lines.push_back(列表框脚本内容.ItemText(i));
    }
    return lines;
}

bool ScriptList::ShowsUnsavedEdits(int shown) const {
    TextList lines = AllLines(列表框脚本内容_);
    // A stored script compares line by line; any other index, such as the blank item 0, counts any
    // shown line as unsaved.
    return store_.IsStored(shown) ? lines != store_.At(shown).lines : !lines.empty();
}

void ScriptList::OnDoubleClick() {
    int selected = 列表框脚本名称_.Selected();
    if (!store_.IsStored(selected)) {
        dialogs_.ShowMessage(texts_.selectToRename, MessageButtons::Ok, MessageOwner::None);
        return;
    }
    std::optional<Text> name =
        AskForText(dialogs_, texts_, texts_.newNamePrompt, 列表框脚本名称_.ItemText(selected));
    if (!name) {
        return;
    }
    TextList lines = AllLines(列表框脚本内容_);
    // The step list's lines are stored under the new name too, replacing the script's lines, so
    // they are checked along with it.
    if (BreaksStoredFormat(*name) || AnyBreaksStoredFormat(lines)) {
        dialogs_.ShowMessage(texts_.separatorInText, MessageButtons::Ok, MessageOwner::None);
        return;
    }
    if (!MayChange(Renaming(store_.Scripts(), selected, *name), texts_.renameChangesReferences)) {
        return;
    }
    store_.At(selected) = {*name, lines};
    CommitOrSay(store_, 列表框脚本名称_, selected, dialogs_, texts_);
}

bool ScriptList::MayChange(const ListChange& change, const Text& lead) {
    TextList referring = ScriptsWithChangedReferences(store_.Scripts(), change, referencesOf_);
    if (referring.empty()) {
        return true;
    }
    // The question is the lead, each referring script's name on its own indented line, then the
    // closing question; only Yes lets the change go ahead.
    Text question = lead;
    for (const Text& name : referring) {
        question += "\r\n    " + name;
    }
    question += "\r\n" + texts_.goOnQuestion;
    return dialogs_.ShowMessage(question, MessageButtons::YesNo, MessageOwner::None) ==
           MessageAnswer::Yes;
}

void ScriptList::Swap(int a, int b) {
    if (!MayChange(Swapping(store_.Scripts(), a, b), texts_.moveChangesReferences)) {
        return;
    }
    store_.Swap(a, b);
    // Selecting `b` afterwards keeps the moved script selected at its new place.
    CommitOrSay(store_, 列表框脚本名称_, b, dialogs_, texts_);
}

void ScriptList::MoveUp() {
    int selected = 列表框脚本名称_.Selected();
    // Index 1 is the first script, so it cannot move up past the blank item; e.g. selection 3
    // swaps with 2.
    if (selected > 1 && store_.IsStored(selected)) {
        Swap(selected, selected - 1);
    }
}

void ScriptList::MoveDown() {
    int selected = 列表框脚本名称_.Selected();
    // Moving down needs a stored script below: the blank item 0 never moves, and the last script
    // stays put.
    if (selected >= 1 && selected < 列表框脚本名称_.Count() - 1 && store_.IsStored(selected + 1)) {
        Swap(selected, selected + 1);
    }
}

void ScriptList::Delete() {
    int selected = 列表框脚本名称_.Selected();
    if (selected >= 列表框脚本名称_.Count() || !store_.IsStored(selected)) {
        return;
    }
    if (!MayChange(Removing(store_.Scripts(), selected), texts_.deleteChangesReferences)) {
        return;
    }
    // The step list is emptied since its script is about to go, and nothing is selected after the
    // commit.
    列表框脚本内容_.Clear();
    store_.Remove(selected);
    CommitOrSay(store_, 列表框脚本名称_, -1, dialogs_, texts_);
}

}  // namespace lingxi

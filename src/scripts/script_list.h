// Handlers of the list of script names: select, rename, move and delete
// scripts. Every change goes through the store: edit the table, save,
// reload, select the affected name again.
#pragma once

#include "base/text.h"
#include "ports/controls.h"
#include "ports/dialogs.h"
#include "scripts/library_texts.h"
#include "scripts/reference_check.h"
#include "scripts/script_store.h"

namespace lingxi {

// The selection handler of the name list: the blank item empties the step
// list, a script fills it with that script's lines (no line selected), no
// selection does nothing. Unsaved edits of the step list are dropped.
void LoadSelectedScript(const ScriptStore& store, const ListBox& 列表框脚本名称,
                        ListBox& 列表框脚本内容);

// Fills the name list with what the store holds: a blank item, then each
// script's name; no item is selected afterwards.
void ListScriptNames(const ScriptStore& store, ListBox& 列表框脚本名称);

// Reads the stored scripts and lists them; without a settings file the list
// is left as it is. Says how the read went.
WriteResult ReloadAndList(ScriptStore& store, ListBox& 列表框脚本名称);

// Stores the scripts, lists what the file holds (as ReloadAndList) and
// selects `selectIndex` (-1 selects nothing); says how the save went.
WriteResult CommitAndList(ScriptStore& store, ListBox& 列表框脚本名称, int selectIndex);

// As CommitAndList; when the change was not stored, says why.
void CommitOrSay(ScriptStore& store, ListBox& 列表框脚本名称, int selectIndex, Dialogs& dialogs,
                 const LibraryTexts& texts);

// The answer of an input box in GBK, or nullopt for Cancel and for an
// empty answer. An answer with characters that GBK has no form for, which
// the settings file would keep as "?", is refused with its message and
// gives nullopt too.
std::optional<Text> AskForText(Dialogs& dialogs, const LibraryTexts& texts, const Text& prompt,
                               const Text& initial, MessageOwner owner = MessageOwner::None);

// Whether a name or line would break the stored format, which separates
// records with "|" and lines with "=".
bool BreaksStoredFormat(std::string_view text);
bool AnyBreaksStoredFormat(const TextList& texts);

// The step list's lines, first to last.
TextList AllLines(const ListBox& 列表框脚本内容);

class ScriptList {
public:
    // `referencesOf` reads the scripts a line names: a delete, a move or a
    // rename that would change what such a line means asks first.
    ScriptList(ScriptStore& store, ListBox& 列表框脚本名称, ListBox& 列表框脚本内容,
               Dialogs& dialogs, const LibraryTexts& texts, LineReferences referencesOf)
        : store_(store),
          列表框脚本名称_(列表框脚本名称),
          列表框脚本内容_(列表框脚本内容),
          dialogs_(dialogs),
          texts_(texts),
          referencesOf_(std::move(referencesOf)) {}

    void OnSelectionChanged() { LoadSelectedScript(store_, 列表框脚本名称_, 列表框脚本内容_); }
    // Whether the step list holds what is not stored: lines that differ
    // from those of the script at name-list index `shown`, or any line when
    // `shown` is no stored script.
    bool ShowsUnsavedEdits(int shown) const;
    // Renames the selected script, storing the step list's current lines.
    void OnDoubleClick();
    void MoveUp();
    void MoveDown();
    void Delete();

private:
    void Swap(int a, int b);
    // Whether the change may go ahead: nothing refers to what it changes,
    // or the user said Yes to the question that names the scripts whose
    // lines do, which starts with `lead`.
    bool MayChange(const ListChange& change, const Text& lead);

    ScriptStore& store_;
    ListBox& 列表框脚本名称_;
    ListBox& 列表框脚本内容_;
    Dialogs& dialogs_;
    const LibraryTexts& texts_;
    LineReferences referencesOf_;
};

}  // namespace lingxi

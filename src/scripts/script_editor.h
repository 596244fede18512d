// Handlers of the step list: add lines from the template box, edit, move and
// delete them, and save the lines as the selected script or a new one. Only
// saving reaches the settings file.
#pragma once

#include "ports/controls.h"
#include "ports/dialogs.h"
#include "scripts/library_texts.h"
#include "scripts/script_store.h"

namespace lingxi {

class ScriptEditor {
public:
    ScriptEditor(TextList& scriptTable, ScriptStore& store, ListBox& 列表框脚本名称,
                 ListBox& 列表框脚本内容, ComboBox& 组合框增加脚本, Dialogs& dialogs,
                 const LibraryTexts& texts)
        : table_(scriptTable),
          store_(store),
          names_(列表框脚本名称),
          steps_(列表框脚本内容),
          templates_(组合框增加脚本),
          dialogs_(dialogs),
          texts_(texts) {}

    // Inserts the template box's text after the selected line (or appends
    // it), then selects the last line.
    void AddLine();
    void EditLine();
    void MoveLineUp();
    void MoveLineDown();
    void DeleteLine();
    // Updates the selected script after a Yes, or stores the lines as a new
    // script under a name asked for.
    void Save();

    // The 17 templates of the template box, in order.
    static TextList Templates();

private:
    void SwapLines(int a, int b);
    void Append(const Text& name, const TextList& lines);

    TextList& table_;
    ScriptStore& store_;
    ListBox& names_;
    ListBox& steps_;
    ComboBox& templates_;
    Dialogs& dialogs_;
    const LibraryTexts& texts_;
};

}  // namespace lingxi

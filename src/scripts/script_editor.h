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
    ScriptEditor(ScriptStore& store, ListBox& 列表框脚本名称, ListBox& 列表框脚本内容,
                 ComboBox& 组合框增加脚本, Dialogs& dialogs, const LibraryTexts& texts)
        : store_(store),
          列表框脚本名称_(列表框脚本名称),
          列表框脚本内容_(列表框脚本内容),
          组合框增加脚本_(组合框增加脚本),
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

private:
    void SwapLines(int a, int b);

    ScriptStore& store_;
    ListBox& 列表框脚本名称_;
    ListBox& 列表框脚本内容_;
    ComboBox& 组合框增加脚本_;
    Dialogs& dialogs_;
    const LibraryTexts& texts_;
};

}  // namespace lingxi

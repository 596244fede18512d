// Handlers of the step list: add lines from the template box, edit, move and
// delete them, and save the lines as the selected script or a new one. Only
// saving reaches the settings file.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "ports/controls.h"
#include "ports/dialogs.h"
#include "scripts/library_texts.h"
#include "scripts/script_store.h"
#include "scripts/script_text.h"

namespace lingxi {

// The message with which the editor refuses a line as it is added or
// changed, or nullopt when the line may be taken (its other faults show
// when it runs).
using LineRefusal = std::function<std::optional<Text>(std::string_view line)>;

class ScriptEditor {
public:
    ScriptEditor(ScriptStore& store, ListBox& 列表框脚本名称, ListBox& 列表框脚本内容,
                 ComboBox& 组合框增加脚本, Dialogs& dialogs, const LibraryTexts& texts,
                 LineRefusal refusalOf, ScriptLineCheck checkLine = {})
        : store_(store),
          列表框脚本名称_(列表框脚本名称),
          列表框脚本内容_(列表框脚本内容),
          组合框增加脚本_(组合框增加脚本),
          dialogs_(dialogs),
          texts_(texts),
          refusalOf_(std::move(refusalOf)),
          checkLine_(std::move(checkLine)) {}

    // Inserts the template box's text after the selected line (or appends
    // it), then selects the last line. A line with characters that GBK has
    // no form for, or one that `refusalOf` refuses, is not added: its
    // message says why.
    void AddLine();
    // Replaces the selected line with the one typed in the input box,
    // refused as AddLine refuses.
    void EditLine();
    void MoveLineUp();
    void MoveLineDown();
    void DeleteLine();
    // Updates the selected script after a Yes, or stores the lines as a new
    // script under a name asked for.
    void Save();
    // Shows every line in one box to edit freely. OK checks each line, the
    // empty ones left out: one that GBK cannot hold, that breaks the stored
    // format ("|", "="), or that a run would refuse, is said with its number
    // ("第3行:...") and the box opens again on the text as typed. Once every
    // line passes, they replace the step list's lines: unsaved, like any
    // other edit. Cancel changes nothing.
    void EditWhole();

private:
    void SwapLines(int a, int b);
    // Whether the line may be taken; says why not.
    bool Takes(std::string_view line);
    void Say(const Text& text);

    ScriptStore& store_;
    ListBox& 列表框脚本名称_;
    ListBox& 列表框脚本内容_;
    ComboBox& 组合框增加脚本_;
    Dialogs& dialogs_;
    const LibraryTexts& texts_;
    LineRefusal refusalOf_;
    ScriptLineCheck checkLine_;
};

}  // namespace lingxi

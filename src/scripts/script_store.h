// Keeps the named scripts. The settings file is the single source of truth:
// a change edits the table, SaveScripts writes the whole table, and
// ReloadScripts reads it back into the table and the list of names.
#pragma once

#include "base/text.h"
#include "ports/controls.h"
#include "settings/settings_file.h"

namespace lingxi {

class ScriptStore {
public:
    // `scriptTable` is AppState's; `列表框脚本名称` the list of names.
    ScriptStore(SettingsFile& settings, Text scriptsKey, TextList& scriptTable,
                ListBox& 列表框脚本名称)
        : settings_(settings),
          scriptsKey_(std::move(scriptsKey)),
          scriptTable_(scriptTable),
          列表框脚本名称_(列表框脚本名称) {}

    // When the settings file exists, refills the table from the stored value
    // and the list with a blank item and each record's name; no item is
    // selected afterwards. Without a file nothing changes.
    void ReloadScripts();

    // Writes the records joined by "|"; an empty table removes the key.
    bool SaveScripts();

    // What every change of the table ends with: save, reload, then select
    // `selectIndex` in the name list (-1 selects nothing).
    bool Commit(int selectIndex);

private:
    SettingsFile& settings_;
    Text scriptsKey_;
    TextList& scriptTable_;
    ListBox& 列表框脚本名称_;
};

}  // namespace lingxi

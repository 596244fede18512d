// Keeps the named scripts. The settings file is the single source of truth:
// a change edits the scripts, Commit writes them all and reads them back
// into the store and the list of names. The scripts are written only once
// they have been read: a file that could not be read at start (another
// program held it) would otherwise be replaced by the few scripts made
// since, and every other script lost.
//
// Places are those of the name list: script 1 is at index 1, after the
// blank item 0.
#pragma once

#include <vector>

#include "base/text.h"
#include "ports/controls.h"
#include "scripts/script_record.h"
#include "settings/settings_file.h"

namespace lingxi {

class ScriptStore {
public:
    ScriptStore(SettingsFile& settings, Text scriptsKey, ListBox& 列表框脚本名称)
        : settings_(settings),
          scriptsKey_(std::move(scriptsKey)),
          列表框脚本名称_(列表框脚本名称) {}

    // When the settings file exists, reads the stored scripts and refills
    // the list with a blank item and each script's name; no item is
    // selected afterwards. A file that cannot be read lists the scripts it
    // held when it was last read or written, and drops changes that were
    // not stored. Without a file nothing changes. Returns how the read went:
    // Unchanged when it read or there is no file, else InUse or Failed.
    WriteResult ReloadScripts();

    // Writes every script; no script removes the key. Refused, with the
    // read's failure, while the scripts have never been read.
    WriteResult SaveScripts();

    // What every change ends with: save, reload, then select `selectIndex`
    // in the name list (-1 selects nothing). Says how the save went.
    WriteResult Commit(int selectIndex);

    const std::vector<Script>& Scripts() const { return scripts_; }
    // Whether the name-list index names a stored script (the blank item 0
    // does not), and that script.
    bool IsStored(int index) const;
    Script& At(int index) { return scripts_[static_cast<std::size_t>(index - 1)]; }
    const Script& At(int index) const { return scripts_[static_cast<std::size_t>(index - 1)]; }

    // Changes to the scripts in memory; Commit stores them.
    void Append(Script script) { scripts_.push_back(std::move(script)); }
    void Swap(int a, int b) { std::swap(At(a), At(b)); }
    void Remove(int index) { scripts_.erase(scripts_.begin() + (index - 1)); }

private:
    SettingsFile& settings_;
    Text scriptsKey_;
    ListBox& 列表框脚本名称_;
    std::vector<Script> scripts_;
    // The scripts as the file held them when last read or written.
    std::vector<Script> stored_;
    // Whether the scripts have been read (or there was no file to read),
    // and until then why not.
    bool read_ = false;
    WriteResult readFailure_ = WriteResult::Failed;
};

}  // namespace lingxi

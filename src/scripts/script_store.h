// Keeps the named scripts. The settings file is the single source of truth:
// a change edits the scripts, Commit writes them all and reads them back.
// The store knows no control: the name list shows what it holds
// (scripts/script_list.h). The scripts are written only once
// they have been read: a file that could not be read at start (another
// program held it) would otherwise be replaced by the few scripts made
// since, and every other script lost.
//
// Places are those of the name list: script 1 is at index 1, after the
// blank item 0.
#pragma once

#include <vector>

#include "base/text.h"
#include "scripts/script_record.h"
#include "settings/settings_file.h"

namespace lingxi {

class ScriptStore {
public:
    ScriptStore(SettingsFile& settings, Text scriptsKey)
        : settings_(settings), scriptsKey_(std::move(scriptsKey)) {}

    // When the settings file exists, reads the stored scripts. A file that
    // cannot be read leaves the scripts it held when it was last read or
    // written, and drops changes that were not stored. Without a file the
    // scripts are those held so far. Returns how the read went: Unchanged
    // when it read or there is no file, Utf8Text when it read a UTF-8 file
    // (which will refuse every change), else InUse or Failed.
    WriteResult ReloadScripts();
    // Whether the last reload found the settings file. Without it nothing
    // was read, and what shows the scripts is left as it is.
    bool FoundFile() const { return foundFile_; }

    // Writes every script; no script removes the key. Refused, with the
    // read's failure, while the scripts have never been read.
    WriteResult SaveScripts();

    // What every change ends with: save, then reload. Says how the save
    // went.
    WriteResult Commit();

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
    std::vector<Script> scripts_;
    // The scripts as the file held them when last read or written.
    std::vector<Script> stored_;
    // Whether the scripts have been read (or there was no file to read),
    // and until then why not.
    bool read_ = false;
    bool foundFile_ = false;
    WriteResult readFailure_ = WriteResult::Failed;
};

}  // namespace lingxi

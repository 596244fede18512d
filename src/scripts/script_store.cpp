#include "scripts/script_store.h"

#include "scripts/script_record.h"

namespace lingxi {

void ScriptStore::ReloadScripts() {
    if (!settings_.SettingsFileExists()) {
        return;
    }
    // A file that cannot be read now keeps the table as it is (what was
    // just stored, or loaded before): an empty table would be written back
    // by the next change, and every script lost.
    if (std::optional<Text> stored = settings_.TryReadValue(scriptsKey_)) {
        scriptTable_ = Split(*stored, kRecordSeparator);
    }
    列表框脚本名称_.Clear();
    列表框脚本名称_.Add("");
    // An empty record (a value starting with "|" or holding "||") is listed
    // with an empty name so that list and table indexes stay aligned.
    for (const Text& record : scriptTable_) {
        列表框脚本名称_.Add(ScriptName(record));
    }
}

bool ScriptStore::SaveScripts() {
    Text value;
    for (std::size_t i = 0; i < scriptTable_.size(); ++i) {
        if (i > 0) {
            value.append(kRecordSeparator);
        }
        value.append(scriptTable_[i]);
    }
    return settings_.WriteValue(scriptsKey_, value);
}

bool ScriptStore::Commit(int selectIndex) {
    bool saved = SaveScripts();
    ReloadScripts();
    列表框脚本名称_.Select(selectIndex);
    return saved;
}

}  // namespace lingxi

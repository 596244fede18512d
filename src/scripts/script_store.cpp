#include "scripts/script_store.h"

#include "scripts/script_record.h"

namespace lingxi {

void ScriptStore::ReloadScripts() {
    if (!settings_.SettingsFileExists()) {
        return;
    }
    列表框脚本名称_.Clear();
    scriptTable_ = Split(settings_.ReadValue(scriptsKey_), kRecordSeparator);
    列表框脚本名称_.Add("");
    // An empty record (a value starting with "|" or holding "||") is listed
    // with an empty name so that list and table indexes stay aligned.
    for (const Text& record : scriptTable_) {
        列表框脚本名称_.Add(ScriptName(record));
    }
}

void ScriptStore::SaveScripts() {
    Text value;
    for (std::size_t i = 0; i < scriptTable_.size(); ++i) {
        if (i > 0) {
            value.append(kRecordSeparator);
        }
        value.append(scriptTable_[i]);
    }
    settings_.WriteValue(scriptsKey_, value);
}

void ScriptStore::Commit(int selectIndex) {
    SaveScripts();
    ReloadScripts();
    列表框脚本名称_.Select(selectIndex);
}

}  // namespace lingxi

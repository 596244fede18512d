#include "scripts/script_store.h"

namespace lingxi {

void ScriptStore::ReloadScripts() {
    if (!settings_.SettingsFileExists()) {
        return;
    }
    // A file that cannot be read now keeps the scripts as they are (what was
    // just stored, or loaded before): no scripts would be written back by
    // the next change, and every script lost.
    if (std::optional<Text> stored = settings_.TryReadValue(scriptsKey_)) {
        scripts_ = ReadScriptsValue(*stored);
    }
    TextList names = {""};
    for (const Script& script : scripts_) {
        names.push_back(script.name);
    }
    列表框脚本名称_.Clear();
    列表框脚本名称_.AddAll(names);
}

bool ScriptStore::SaveScripts() {
    return settings_.WriteValue(scriptsKey_, MakeScriptsValue(scripts_));
}

bool ScriptStore::Commit(int selectIndex) {
    bool saved = SaveScripts();
    ReloadScripts();
    列表框脚本名称_.Select(selectIndex);
    return saved;
}

bool ScriptStore::IsStored(int index) const {
    return index >= 1 && static_cast<std::size_t>(index) <= scripts_.size();
}

}  // namespace lingxi

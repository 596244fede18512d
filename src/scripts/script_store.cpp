/*
 * ReloadScripts and SaveScripts keep scripts_, which changes edit, apart from stored_, what the
 * file last held; each reload copies stored_ back over scripts_, so a change that was not stored
 * is dropped by the Commit that follows it.
 */
#include "scripts/script_store.h"

namespace lingxi {

WriteResult ScriptStore::ReloadScripts() {
    foundFile_ = settings_.SettingsFileExists();
    // Without a file scripts_ keeps what it holds, and saves are no longer refused.
    if (!foundFile_) {
        read_ = true;  // nothing is stored yet
        return WriteResult::Unchanged;
    }
    ValueRead read = settings_.TryReadValue(scriptsKey_);
    WriteResult result = WriteResult::Unchanged;
    if (read.value) {
        stored_ = ReadScriptsValue(*read.value);
        read_ = true;
        if (read.utf8Text) {
            result = WriteResult::Utf8Text;
        }
    } else {
        result = read.error == FileError::InUse ? WriteResult::InUse : WriteResult::Failed;
        readFailure_ = result;
    }
    scripts_ = stored_;
    return result;
}

WriteResult ScriptStore::SaveScripts() {
    // With no file there is nothing to lose.
    if (!read_ && settings_.SettingsFileExists()) {
        return readFailure_;
    }
    WriteResult result = settings_.WriteValue(scriptsKey_, MakeScriptsValue(scripts_));
    if (lingxi::IsStored(result)) {
        stored_ = scripts_;
    }
    return result;
}

WriteResult ScriptStore::Commit() {
    WriteResult saved = SaveScripts();
    // The reload's result is dropped; the caller learns only how the save went.
    ReloadScripts();
    return saved;
}

bool ScriptStore::IsStored(int index) const {
    return index >= 1 && static_cast<std::size_t>(index) <= scripts_.size();
}

}  // namespace lingxi

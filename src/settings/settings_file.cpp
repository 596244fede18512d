/*
 * Reads and writes single keys of the settings file, opening it through Load each time. Load
 * refuses re-entry with loading_ and passes the remaining wait budget to RetryWhileHeld.
 * WriteValue reads, checks whether anything would change, applies its refusals in a fixed order,
 * builds the new text with the line helpers, keeps a backup, then replaces the whole file.
 * ReplaceWith skips the text checks but demands a backup of a non-empty file. backupFailureSaid_
 * links KeepBackup and SayWrittenWithoutBackup, so a run of backup failures is reported once.
 */
#include "settings/settings_file.h"

#include "settings/settings_lines.h"
#include "settings/whole_file.h"

namespace lingxi {

FileRead SettingsFile::Load() {
    // A call made while a read waits, from a handler the pumping Sleep dispatches, gets InUse at
    // once instead of waiting in turn.
    if (loading_) {
        return {std::nullopt, FileError::InUse};
    }
    loading_ = true;
    FileRead read =
        RetryWhileHeld(files_, inUseWaitLeft_, [this] { return files_.OpenAndReadAll(path_); });
    loading_ = false;
    // A successful read resets the budget to the full kInUseWaitMs.
    if (read.bytes) {
        inUseWaitLeft_ = kInUseWaitMs;
    }
    return read;
}

Text ValueInFile(std::string_view fileBytes, std::string_view key) {
    const Text text = ReadableText(fileBytes);
    int n = FindKeyLine(text, key);
    if (n == 0) {
        return {};
    }
    std::string_view line = LineViewAt(text, n);
    // The value is what follows "[key]=": the last L - K - 3 bytes.
    int valueLength = static_cast<int>(line.size()) - static_cast<int>(key.size()) - 3;
    return Right(line, valueLength);
}

bool SettingsFile::KeepBackup(std::string_view fileBytes) {
    // With no backups set up, or an empty file, there is nothing to keep, and no failure is
    // reported.
    if (backups_ == nullptr || fileBytes.empty()) {
        return true;
    }
    bool kept = backups_->Keep(fileBytes);
    // A kept backup clears the flag, so the next failure is reported again.
    if (kept) {
        backupFailureSaid_ = false;
    }
    return kept;
}

void SettingsFile::SayWrittenWithoutBackup() {
    if (!backupFailureSaid_ && onBackupFailed_) {
        onBackupFailed_();
    }
    backupFailureSaid_ = true;
}

Text SettingsFile::ReadValue(std::string_view key) {
    return TryReadValue(key).value.value_or(Text());
}

ValueRead SettingsFile::TryReadValue(std::string_view key) {
    // An empty key returns the empty value without opening the file.
    if (key.empty()) {
        return {Text()};
    }
    FileRead read = Load();
    if (!read.bytes) {
        return {std::nullopt, read.error};
    }
    return {ValueInFile(*read.bytes, key), FileError::None, IsUtf8Text(*read.bytes)};
}

WriteResult SettingsFile::WriteValue(std::string_view key, std::string_view value) {
    FileRead read = Load();
    if (!read.bytes) {
        return read.error == FileError::InUse ? WriteResult::InUse : WriteResult::Failed;
    }
    const Text text = ReadableText(*read.bytes);
    int n = FindKeyLine(text, key);
    Text entry = EntryLine(key, value);
    // This check comes before every refusal: a value already in place, or removing a key that has
    // no line, is Unchanged even for a read-only, UTF-8 or other copy's file.
    if (value.empty() ? n == 0 : n > 0 && LineViewAt(text, n) == entry) {
        return WriteResult::Unchanged;
    }
    if (otherCopyHolds_) {
        return WriteResult::OtherCopy;
    }
    if (IsUtf8Text(*read.bytes)) {
        return WriteResult::Utf8Text;
    }
    if (HoldsUnseenBytes(*read.bytes)) {
        return WriteResult::UnseenBytes;
    }
    if (read.readOnly) {
        return WriteResult::ReadOnly;
    }
    // Example: an empty file with key "k" and value "v" becomes "[k]=v\r\n"; otherwise the rebuilt
    // text ends without a line break.
    Text newText;
    if (value.empty()) {
        newText = DeleteLine(text, n);
    } else if (n > 0) {
        newText = ReplaceLine(text, n, entry);
    } else if (!text.empty()) {
        newText = InsertLine(text, 1, entry);
    } else {
        newText = entry.append(kLineBreak);
    }
    // The backup is taken from the bytes as read, before the replace; a failed backup does not
    // stop the write.
    bool kept = KeepBackup(*read.bytes);
    if (!ReplaceWholeFile(files_, path_, newText)) {
        return WriteResult::Failed;
    }
    // Only a write that went through is said to be saved without a backup.
    if (!kept) {
        SayWrittenWithoutBackup();
    }
    return WriteResult::Written;
}

WriteResult SettingsFile::ReplaceWith(std::string_view bytes) {
    FileRead read = Load();
    if (!read.bytes) {
        return read.error == FileError::InUse ? WriteResult::InUse : WriteResult::Failed;
    }
    if (otherCopyHolds_) {
        return WriteResult::OtherCopy;
    }
    if (read.readOnly) {
        return WriteResult::ReadOnly;
    }
    // An empty file needs no backup; a non-empty one without a Backups object, or whose Keep
    // fails, is refused.
    if (!read.bytes->empty() && (backups_ == nullptr || !backups_->Keep(*read.bytes))) {
        return WriteResult::NoBackup;
    }
    return ReplaceWholeFile(files_, path_, bytes) ? WriteResult::Written : WriteResult::Failed;
}

bool SettingsFile::SettingsFileExists() {
    return files_.Exists(path_);
}

}  // namespace lingxi

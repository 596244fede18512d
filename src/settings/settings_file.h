// The settings file: single keys of a small text file of the program's own
// format, one "[key]=value" line per key, lines joined by CR LF. Nothing is
// kept in memory: every read opens and reads the file, every write reads it,
// changes one line and replaces the whole file.
//
// The file holds every script the user has, so a write never risks it: a
// write that would lose what the read could not see, mix UTF-8 and GBK in
// one file, replace a read-only file or overwrite another copy's work is
// refused, and says why. A UTF-8 file is still read, converted to GBK.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "ports/files.h"
#include "settings/backups.h"
#include "settings/whole_file.h"

namespace lingxi {

// What became of a write.
enum class WriteResult {
    Written,
    Unchanged,    // the key already held the value: the file was not touched
    InUse,        // another program holds the file: it could not be read
    UnseenBytes,  // the file holds bytes a read cannot see (after a zero byte
                  // or 0x1A, or text that is not GBK): a rewrite would drop them
    Utf8Text,     // the file is UTF-8 text (Notepad's default), not GBK: it is
                  // read, but a rewrite would mix two encodings in it
    ReadOnly,     // the file is marked read-only
    OtherCopy,    // another copy of the program holds this folder's file
    NoBackup,     // the file as it stood could not be kept as a backup
    Failed,       // the file could not be read or replaced
};

// Whether the file now holds what was written.
inline bool IsStored(WriteResult result) {
    return result == WriteResult::Written || result == WriteResult::Unchanged;
}

// A value looked up, or why the file could not be read.
struct ValueRead {
    std::optional<Text> value;  // nullopt when the file could not be read
    FileError error = FileError::None;
    bool utf8Text = false;  // read from a UTF-8 file, which refuses every change
};

// The value of `key` in a settings file's bytes, read as the settings file
// reads it; the empty text when the key is missing.
Text ValueInFile(std::string_view fileBytes, std::string_view key);

class SettingsFile {
public:
    // How long a file that another program holds is tried again, in all,
    // before reads give up; a read that succeeds gives this time back.
    //
    // The pauses between tries are the files' Sleep, which may dispatch
    // messages (app/pumping_files.h). A read or write that a handler makes
    // meanwhile, a second save say, is refused at once as InUse, without
    // waiting in turn: the file is held, and nothing changes it under the
    // call that waits.
    static constexpr int kInUseWaitMs = kHeldFileWaitMs;

    // `path` is the run directory, a backslash and the file's name.
    SettingsFile(Files& files, FilePath path) : files_(files), path_(std::move(path)) {}

    // The key's value, or the empty text when the key, its value or the file
    // is missing or cannot be opened. Creates an empty file when none exists.
    Text ReadValue(std::string_view key);
    // The same, but "no value" and "could not look" are told apart.
    ValueRead TryReadValue(std::string_view key);

    // Sets the key to the value; an empty value removes the key's line. A new
    // key becomes the first line. A value the file already holds is not
    // written. The file is replaced as a whole by a complete new file
    // beside it, renamed over it; it is never rewritten in place, so where
    // no new file can be made (a full disk, a folder that takes no new
    // file) the write fails and the old file keeps every byte.
    WriteResult WriteValue(std::string_view key, std::string_view value);

    // From now on every write that replaces the file first keeps the file
    // as it stood (when it held anything) in `backups`. A backup that
    // cannot be written does not stop the write: once the write has gone
    // through, `onBackupFailed` is called instead, once, and again only
    // after a backup has been written since. A write that fails calls it
    // not: nothing was saved.
    void KeepBackups(Backups& backups, std::function<void()> onBackupFailed) {
        backups_ = &backups;
        onBackupFailed_ = std::move(onBackupFailed);
    }

    // Makes `bytes` the whole file, keeping the file as it stood in the
    // backups first: a file that cannot be kept is not replaced
    // (NoBackup). Its text is not looked at, since a backup keeps it byte
    // for byte; a file that cannot be read or replaced, and another copy's
    // file, refuse it as a write does.
    WriteResult ReplaceWith(std::string_view bytes);

    // Whether a file or folder of the settings file's name exists.
    bool SettingsFileExists();

    // From now on every change is refused: another copy of the program
    // started in this folder first and keeps the file.
    void LeaveToOtherCopy() { otherCopyHolds_ = true; }
    bool LeftToOtherCopy() const { return otherCopyHolds_; }

private:
    // The file's bytes; while another program holds it, tried again until
    // the waiting time left is used up.
    FileRead Load();
    // Keeps the file's bytes as a backup when it holds any; false when the
    // backup could not be written.
    bool KeepBackup(std::string_view fileBytes);
    // A write went through without its backup: said once through
    // onBackupFailed_, until a backup is written again.
    void SayWrittenWithoutBackup();

    Files& files_;
    FilePath path_;
    int inUseWaitLeft_ = kInUseWaitMs;
    bool loading_ = false;  // a read, with its waits for a held file, is under way
    bool otherCopyHolds_ = false;
    Backups* backups_ = nullptr;
    std::function<void()> onBackupFailed_;
    bool backupFailureSaid_ = false;
};

}  // namespace lingxi

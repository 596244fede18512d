// The rules that every implementation of the Files port obeys, as cases that
// run against the in-memory files and the disk files (natively) and against
// the Windows files (under Wine). Windows decides: where the others differed
// from it, they were made to follow it. Each case works in `folder`, an
// existing empty folder, and checks through `check`.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "contract/control_contract.h"
#include "ports/files.h"
#include "settings/whole_file.h"

namespace lingxi::contract {

// What the user or another program does to a file and the port itself
// cannot: mark it read-only, hold it open without sharing, make a second
// path to a folder (a symbolic link). `holdOpen` is empty where the platform
// has no such holding (a POSIX disk), `linkFolder` where the test makes no
// links.
struct FileAids {
    // Both read-only rule sets call this without checking, on a file the port has just written.
    std::function<void(const FilePath&)> markReadOnly;
    // HeldFileRules calls this without checking, so those rules can run only with aids where it is
    // set.
    std::function<void(const FilePath&)> holdOpen;
    // Releases what holdOpen took; HeldFileRules calls it before its cleanup and its last read.
    std::function<void()> letGo;
    // IdentityRules checks this before use and skips the link case when it is empty.
    std::function<void(const FilePath& folder, const FilePath& link)> linkFolder;
};

// Bytes that a text-mode or code-page conversion would change.
inline std::string AwkwardBytes() {
    // The explicit length of 9 is needed because the literal holds a NUL; built from the pointer
    // alone, the string would stop after "a".
    return std::string("a\0b\r\n\xC4\xE3\xFF\x1A", 9);
}

// Every implementation gets backslash paths, the POSIX disk files included, so each must accept
// them.
inline FilePath In(const FilePath& folder, const std::u16string& name) {
    return folder + u"\\" + name;
}

// ReadFile gives bytes or nothing, while ReadExisting also tells why; a missing file must give
// error Other, never InUse, and unlike OpenAndReadAll it must not create the file.
inline void ReadAndWriteRules(Files& files, const FilePath& folder, const Check& check) {
    const FilePath file = In(folder, u"plain.ini");
    check(!files.ReadFile(file) && !files.Exists(file), "a missing file is neither read nor there");
    FileRead missing = files.ReadExisting(file);
    check(!missing.bytes && missing.error == FileError::Other && !files.Exists(file),
          "reading a missing file fails, for no program holds it, and creates nothing");
    check(files.WriteFile(file, AwkwardBytes()), "writes a new file");
    check(files.ReadFile(file) == AwkwardBytes(), "reads back every byte as written");
    FileRead read = files.ReadExisting(file);
    check(read.bytes == AwkwardBytes() && read.error == FileError::None,
          "reads back every byte, and says nothing went wrong");
    check(files.Exists(file) && !files.IsDirectory(file), "a written file is there, no folder");
    // The second and third writes replace the 9 bytes whole; the empty write must leave a file
    // that reads as an empty string, not as no bytes.
    check(files.WriteFile(file, "ab") && files.ReadFile(file) == "ab",
          "writing again replaces all the bytes");
    check(files.WriteFile(file, "") && files.ReadFile(file) == std::string(),
          "an empty file reads as no bytes, not as no file");

    // A name that no code page holds.
    const FilePath named = In(folder, u"\uC2A4\uD06C\uB9BD\uD2B8 \U0001F642.ini");
    // The name holds a character past U+FFFF, which takes two UTF-16 units.
    check(files.WriteFile(named, "x") && files.ReadFile(named) == "x" && files.Exists(named),
          "any name is written and read");

    const FilePath notes = In(folder, u"notes.txt");
    // AppendToFile returns the file's size after appending: 2 for a new file, then 2 + 9 = 11.
    check(files.AppendToFile(notes, "ab") == 2u && files.ReadFile(notes) == "ab",
          "appending to a missing file makes it");
    check(files.AppendToFile(notes, AwkwardBytes()) == 2u + AwkwardBytes().size() &&
              files.ReadFile(notes) == "ab" + AwkwardBytes(),
          "appending adds every byte at the end and gives the new size");
}

// OpenAndReadAll reads a whole file without truncating it and reports it writable; on a missing
// file it creates the file empty and reports no error.
inline void OpenAndReadAllRules(Files& files, const FilePath& folder, const Check& check) {
    const FilePath file = In(folder, u"settings.ini");
    files.WriteFile(file, AwkwardBytes());
    FileRead read = files.OpenAndReadAll(file);
    check(read.bytes == AwkwardBytes() && read.error == FileError::None && !read.readOnly,
          "opening reads all the bytes of a file");
    check(files.ReadFile(file) == AwkwardBytes(), "opening never truncates");

    const FilePath missing = In(folder, u"new.ini");
    read = files.OpenAndReadAll(missing);
    check(read.bytes == std::string() && read.error == FileError::None,
          "opening a missing file reads it empty");
    check(files.Exists(missing) && files.ReadFile(missing) == std::string(),
          "opening a missing file creates it empty");
}

// Folders and files must never stand in for each other: every file operation on a folder fails and
// leaves the folder as it was, and no folder is made where a file is.
inline void FolderRules(Files& files, const FilePath& folder, const Check& check) {
    const FilePath sub = In(folder, u"pictures");
    check(!files.IsDirectory(sub) && !files.Exists(sub), "a missing folder is not there");
    check(files.CreateDirectory(sub), "creates a folder");
    check(files.IsDirectory(sub) && files.Exists(sub), "a created folder is a folder and there");
    check(!files.CreateDirectory(sub), "creating a folder that exists fails");
    check(files.WriteFile(In(sub, u"p.bmp"), "BM") && files.ReadFile(In(sub, u"p.bmp")) == "BM",
          "a file is written in a created folder");

    // On a folder OpenAndReadAll fails with Other, where a missing file is read as empty instead.
    FileRead read = files.OpenAndReadAll(sub);
    check(!read.bytes && read.error == FileError::Other, "a folder is not opened as a file");
    check(!files.ReadFile(sub), "a folder is not read as a file");
    check(!files.WriteFile(sub, "x") && files.IsDirectory(sub), "a folder is not written");
    check(!files.Remove(sub) && files.IsDirectory(sub), "a folder is not removed as a file");

    const FilePath file = In(folder, u"taken");
    files.WriteFile(file, "x");
    check(!files.CreateDirectory(file) && !files.IsDirectory(file) && files.ReadFile(file) == "x",
          "no folder is created where a file is");

    // The list is sorted because the port fixes no order; the folder holds the file taken and the
    // folder pictures, and only the file may be listed.
    std::vector<std::u16string> names = files.FileNamesIn(folder);
    std::sort(names.begin(), names.end());
    check(names == std::vector<std::u16string>{u"taken"}, "a folder's files are listed, no folder");
    check(files.FileNamesIn(In(folder, u"missing")).empty(), "a missing folder lists nothing");
}

// What a look at a picture file asks: its stamp, a listing with stamps, and
// its first bytes.
inline void StampAndStartRules(Files& files, const FilePath& folder, const Check& check) {
    const FilePath file = In(folder, u"picture.bmp");
    check(!files.StampOf(file), "a missing file has no stamp");
    check(files.WriteFile(file, AwkwardBytes()), "writes a file");
    // The stamp of the 9 awkward bytes must give size 9 and a nonzero write time.
    std::optional<FileStamp> stamp = files.StampOf(file);
    check(stamp && stamp->size == AwkwardBytes().size(), "a file's stamp gives its size");
    check(stamp && stamp->lastWrite != 0, "a file's stamp gives the time it was written");
    // "longer than before" is 18 bytes, so the stamp must follow the rewrite.
    files.WriteFile(file, "longer than before");
    check(files.StampOf(file) && files.StampOf(file)->size == 18u,
          "a file written again has its new size");

    const FilePath sub = In(folder, u"sub");
    files.CreateDirectory(sub);
    check(!files.StampOf(sub), "a folder has no stamp");
    // Only picture.bmp may be listed, not sub, and its stamp must equal what StampOf gives, size
    // and write time alike.
    std::vector<FileEntry> entries = files.FilesIn(folder);
    check(entries.size() == 1 && entries[0].name == u"picture.bmp" &&
              entries[0].stamp == files.StampOf(file),
          "a listing gives each file, no folder, with the stamp StampOf gives");
    check(files.FilesIn(In(folder, u"missing")).empty(), "a missing folder lists nothing");

    // ReadStart takes a count and a stop token, here an empty one: 6 gives "longer", 1000 the
    // whole 18 bytes, and 0 an empty string that is still a result.
    FileRead start = files.ReadStart(file, 6, {});
    check(start.bytes == "longer" && start.error == FileError::None,
          "reads the first bytes of a file");
    check(files.ReadStart(file, 1000, {}).bytes == "longer than before",
          "asking for more than a file holds reads all of it");
    check(files.ReadStart(file, 0, {}).bytes == std::string(), "asking for none reads none");
    FileRead missing = files.ReadStart(In(folder, u"none.bmp"), 6, {});
    check(!missing.bytes && missing.error == FileError::Other, "a missing file is not read");
    check(!files.ReadStart(sub, 6, {}).bytes, "a folder is not read as a file");
    std::stop_source stop;
    // The stop is requested before the call, so the read gives no bytes and error Other, not
    // InUse.
    stop.request_stop();
    FileRead stopped = files.ReadStart(file, 6, stop.get_token());
    check(!stopped.bytes && stopped.error == FileError::Other, "a stopped read reads nothing");
}

// Temporary files are written beside a target that does not exist yet, then renamed over it one by
// one; later checks rely on the target holding "2" after the second rename.
inline void ReplaceRules(Files& files, const FilePath& folder, const Check& check) {
    const FilePath target = In(folder, u"target.ini");
    std::optional<FilePath> temp = files.WriteTempFileBeside(target, AwkwardBytes());
    check(temp.has_value(), "writes a temporary file");
    if (!temp) {
        return;
    }
    // rfind at position 0 tests for a prefix: the temporary path must begin with the folder and a
    // backslash, and substr past that prefix leaves the bare name for IsTemporaryFileName.
    check(*temp != target && temp->rfind(folder + u"\\", 0) == 0,
          "the temporary file is another file in the same folder");
    check(IsTemporaryFileName(temp->substr(folder.size() + 1)),
          "the temporary file has a temporary file's name");
    check(files.ReadFile(*temp) == AwkwardBytes(), "the temporary file holds the bytes");
    check(!files.Exists(target), "writing a temporary file leaves the target alone");
    // The second temporary file is written before the first is renamed, so two exist at once and
    // need distinct names.
    std::optional<FilePath> second = files.WriteTempFileBeside(target, "2");
    check(second && *second != *temp && files.ReadFile(*temp) == AwkwardBytes(),
          "each temporary file has a name of its own");

    check(files.RenameOver(*temp, target), "renames onto a missing target");
    check(files.ReadFile(target) == AwkwardBytes() && !files.Exists(*temp),
          "the renamed file is at the target only");
    if (second) {
        check(files.RenameOver(*second, target) && files.ReadFile(target) == "2" &&
                  !files.Exists(*second),
              "renaming replaces the target");
    }
    // A missing source must fail, and the target must still hold "2" from the rename before.
    check(!files.RenameOver(In(folder, u"gone.tmp"), target) && files.ReadFile(target) == "2",
          "renaming a missing file fails and leaves the target");

    const FilePath sub = In(folder, u"folder");
    files.CreateDirectory(sub);
    std::optional<FilePath> third = files.WriteTempFileBeside(target, "3");
    // Renaming onto a folder fails and leaves the temporary file holding "3", so the next checks
    // can remove it; a second Remove then finds nothing and fails.
    if (third) {
        check(!files.RenameOver(*third, sub) && files.IsDirectory(sub) &&
                  files.ReadFile(*third) == "3",
              "a file is not renamed over a folder");
        check(files.Remove(*third) && !files.Exists(*third), "removes a file");
        check(!files.Remove(*third), "removing a missing file fails");
    }
}

// These checks must hold on every implementation: a read-only file still opens and reads, and the
// result has readOnly set.
inline void ReadOnlyRules(Files& files, const FilePath& folder, const FileAids& aids,
                          const Check& check) {
    const FilePath file = In(folder, u"marked.ini");
    files.WriteFile(file, "old");
    aids.markReadOnly(file);
    FileRead read = files.OpenAndReadAll(file);
    check(read.bytes == "old" && read.error == FileError::None && read.readOnly,
          "a read-only file is opened, read and said to be read-only");
    check(files.ReadFile(file) == "old" && files.Exists(file), "a read-only file is read");
}

// Windows refuses to change a file marked read-only, whoever asks. Wine
// marks it by the Unix write bits, so that root still writes it and anyone
// may rename over or delete it: these cases hold on Windows, not under Wine.
inline void ReadOnlyRefusalRules(Files& files, const FilePath& folder, const FileAids& aids,
                                 const Check& check) {
    const FilePath file = In(folder, u"locked.ini");
    files.WriteFile(file, "old");
    aids.markReadOnly(file);
    // Once the file is marked, a plain write, a rename over it and a remove must each fail, and
    // the file must keep "old".
    check(!files.WriteFile(file, "new") && files.ReadFile(file) == "old",
          "a read-only file is not written");
    // The temporary file itself is written and must survive the failed rename; it is removed
    // afterwards whether or not the check passed.
    std::optional<FilePath> temp = files.WriteTempFileBeside(file, "new");
    check(temp && !files.RenameOver(*temp, file) && files.ReadFile(file) == "old" &&
              files.Exists(*temp),
          "a read-only file is not renamed over, and the other file stays");
    if (temp) {
        files.Remove(*temp);
    }
    check(!files.Remove(file) && files.ReadFile(file) == "old", "a read-only file is not removed");
}

// A file that another program holds open without sharing.
inline void HeldFileRules(Files& files, const FilePath& folder, const FileAids& aids,
                          const Check& check) {
    // While the file is held, every read and change fails, and reads fail with error InUse; only
    // StampOf, giving size 3 for "old", and Exists still answer.
    const FilePath file = In(folder, u"held.ini");
    files.WriteFile(file, "old");
    aids.holdOpen(file);
    FileRead read = files.OpenAndReadAll(file);
    check(!read.bytes && read.error == FileError::InUse, "a held file is in use");
    check(!files.ReadFile(file), "a held file is not read");
    read = files.ReadExisting(file);
    check(!read.bytes && read.error == FileError::InUse, "a held file is read as in use");
    read = files.ReadStart(file, 2, {});
    check(!read.bytes && read.error == FileError::InUse, "a held file's start is read as in use");
    check(files.StampOf(file) && files.StampOf(file)->size == 3u, "a held file's stamp is read");
    check(!files.WriteFile(file, "new"), "a held file is not written");
    check(!files.AppendToFile(file, "new"), "a held file is not appended to");
    // A temporary file beside the held one must still be written, since only the rename over the
    // held file has to fail.
    std::optional<FilePath> temp = files.WriteTempFileBeside(file, "new");
    check(temp && !files.RenameOver(*temp, file), "a held file is not renamed over");
    check(!files.Remove(file), "a held file is not removed");
    check(files.Exists(file), "a held file is there");
    // The hold is released before the temporary file is removed and the file is opened again; it
    // must then read "old", unchanged by the refused writes.
    aids.letGo();
    if (temp) {
        files.Remove(*temp);
    }
    read = files.OpenAndReadAll(file);
    check(read.bytes == "old" && read.error == FileError::None, "a file let go is read as it was");
}

// Which folder on disk a path reaches.
inline void IdentityRules(Files& files, const FilePath& folder, const FileAids& aids,
                          const Check& check) {
    // Two calls on one folder must give equal identities, two folders must give different ones,
    // and a missing folder must give none.
    const FilePath sub = In(folder, u"one");
    const FilePath other = In(folder, u"two");
    files.CreateDirectory(sub);
    files.CreateDirectory(other);
    std::optional<FileIdentity> identity = files.IdentityOf(sub);
    check(identity && identity == files.IdentityOf(sub), "a folder has one identity");
    check(files.IdentityOf(other) && files.IdentityOf(other) != identity,
          "two folders have two identities");
    check(!files.IdentityOf(In(folder, u"missing")), "a missing folder has none");
    if (aids.linkFolder) {
        const FilePath link = In(folder, u"link");
        aids.linkFolder(sub, link);
        // A path made by linkFolder must have the same identity as the folder it points to.
        check(files.IdentityOf(link) == identity, "a link to a folder has the folder's identity");
    }
}

}  // namespace lingxi::contract

/*
 * Moves scripts out through the clipboard or a package file, and brings them back in as new
 * scripts. Each outward path starts from SelectedScript, which tells the user and stops when no
 * stored script is selected. Each inward path checks the text with ReadScriptText, the check a run
 * uses, then settles a free name with FreeName, asks EditsMayGo, and only then calls Add, which
 * appends, saves and selects. Import adds more checks before the first file is written: the
 * package must parse, every picture must be named by a step, and each clashing picture is asked
 * about.
 */
#include "app/script_sharing.h"

#include <algorithm>

#include "base/codepage.h"
#include "runner/picture_files.h"
#include "scripts/script_list.h"
#include "settings/whole_file.h"
#include "steps/values.h"

namespace lingxi {

SharingTexts SharingTexts::Load() {
    return {
        .selectScriptFirst = Utf8ToGbk("请先在脚本名称列表里选中一个脚本。"),
        .copiedTitle = Utf8ToGbk("已复制脚本:"),
        .pastedTitle = Utf8ToGbk("已粘贴为新脚本:"),
        .nameTaken = Utf8ToGbk("已有脚本叫"),
        .nameTakenEnd = Utf8ToGbk(",请给新脚本另起一个名字:"),
        .exportPrompt = Utf8ToGbk("导出到文件(脚本和它用到的图片都在这一个文件里;"
                                  "不写盘符时放在程序所在的文件夹):"),
        .fileExtension = ".lxs",
        .replaceFileQuestion = Utf8ToGbk("文件已存在,是否替换?\r\n"),
        .exportFailed = Utf8ToGbk("导出失败,请检查是否有写入权限:"),
        .exported = Utf8ToGbk("已导出脚本"),
        .exportedPictures = Utf8ToGbk("张图片)到:"),
        .exportedTo = Utf8ToGbk("("),
        .missingPictures = Utf8ToGbk("\r\n截图文件夹里没有这些图片,没有导出:"),
        .importPrompt = Utf8ToGbk("导入哪个文件(导出脚本...写的文件;"
                                  "不写盘符时从程序所在的文件夹找):"),
        .unreadable = Utf8ToGbk("读不到这个文件,没有导入:"),
        .notAPackage = Utf8ToGbk("这不是导出的脚本文件,没有导入。"),
        .damaged = Utf8ToGbk("文件已损坏,没有导入。"),
        .tooLarge = Utf8ToGbk("文件太大,没有导入。"),
        .badPictureName = Utf8ToGbk("文件里的图片名不是截图文件夹里的文件名,没有导入:"),
        .pictureNotNamed = Utf8ToGbk("文件里有脚本用不到的图片,没有导入:"),
        .scriptRefused = Utf8ToGbk("文件里的脚本有错,没有导入。"),
        .replacePicture = Utf8ToGbk("截图文件夹里已有另一张同名的图片:"),
        .replacePictureChoice = Utf8ToGbk("\r\n是:换成导入的图片  否:保留原来的图片  取消:不导入"),
        .pictureWriteFailed = Utf8ToGbk("图片保存失败,请检查是否有写入权限,脚本没有导入:"),
        .imported = Utf8ToGbk("已导入脚本"),
        .importedPictures = Utf8ToGbk("张图片)。"),
    };
}

namespace {

// The name of a file for the script: characters that no file name holds
// become "_".
Text FileNameFor(const Text& scriptName, const Text& extension) {
    // The name is cleaned as UTF-16 because a GBK trail byte can equal "\" or "|". For example,
    // "a/b" becomes "a_b" plus the extension. When the cleaned name does not convert back to GBK
    // exactly, the whole name becomes "_".
    std::u16string name = GbkToUtf16(scriptName);
    for (char16_t& c : name) {
        if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) {
            c = u'_';
        }
    }
    return ExactGbk(name).value_or("_") + extension;
}

// Absolute means a leading slash or backslash, or a letter and a colon. "D:pics\a.lxs" counts too,
// so it is never joined to the run directory.
bool IsAbsolute(std::u16string_view path) {
    return path.starts_with(u'\\') || path.starts_with(u'/') ||
           (path.size() >= 2 && path[1] == u':');
}

bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view end) {
    // Only the tail as long as `end` is compared, through FitsWildcards. A text shorter than `end`
    // never matches.
    return text.size() >= end.size() && FitsWildcards(end, text.substr(text.size() - end.size()));
}

}  // namespace

void ScriptSharing::Say(const Text& text) {
    s_.dialogs.ShowMessage(text, MessageButtons::Ok, MessageOwner::MainWindow);
}

const Script* ScriptSharing::SelectedScript() {
    const int selected = s_.列表框脚本名称.Selected();
    if (!s_.store.IsStored(selected)) {
        Say(texts_.selectScriptFirst);
        return nullptr;
    }
    return &s_.store.At(selected);
}

std::optional<Text> ScriptSharing::FreeName(const Text& name) {
    Text candidate = name;
    auto taken = [this](const Text& wanted) {
        return std::ranges::any_of(s_.store.Scripts(),
                                   [&](const Script& script) { return script.name == wanted; });
    };
    // The prompt always quotes the original name, while the box starts with the latest candidate.
    // A candidate that BreaksStoredFormat is refused with the library's separator message before
    // the next question. Cancel in any round gives nullopt.
    while (taken(candidate) || BreaksStoredFormat(candidate)) {
        if (BreaksStoredFormat(candidate)) {
            Say(s_.libraryTexts.separatorInText);
        }
        std::optional<Text> answer =
            AskForText(s_.dialogs, s_.libraryTexts, texts_.nameTaken + name + texts_.nameTakenEnd,
                       candidate, MessageOwner::MainWindow);
        if (!answer) {
            return std::nullopt;
        }
        candidate = std::move(*answer);
    }
    return candidate;
}

bool ScriptSharing::EditsMayGo() {
    // With no letEditsGo callback set, the edits may always go.
    return !s_.letEditsGo || s_.letEditsGo();
}

bool ScriptSharing::Add(Script script) {
    s_.store.Append(std::move(script));
    // The count after appending is the place CommitOrSay is asked to select. If the selection did
    // not land there, the save failed and was already reported, so no lines are loaded.
    const int place = static_cast<int>(s_.store.Scripts().size());
    CommitOrSay(s_.store, s_.列表框脚本名称, place, s_.dialogs, s_.libraryTexts);
    if (s_.列表框脚本名称.Selected() != place) {
        return false;
    }
    LoadSelectedScript(s_.store, s_.列表框脚本名称, s_.列表框脚本内容);
    return true;
}

void ScriptSharing::CopyScript() {
    const Script* script = SelectedScript();
    if (script == nullptr || !s_.desktop.OpenClipboard()) {
        return;
    }
    // Once OpenClipboard has succeeded, CloseClipboard runs whether or not the text could be set.
    // The title changes only when it was set.
    s_.desktop.EmptyClipboard();
    const bool copied = s_.desktop.SetClipboardText(ScriptAsText(*script));
    s_.desktop.CloseClipboard();
    if (copied) {
        s_.mainWindow.SetTitle(texts_.copiedTitle + script->name);
    }
}

void ScriptSharing::PasteAsNew() {
    std::optional<std::u16string> text = s_.desktop.ReadClipboardText();
    // A clipboard without text reads as empty text, so ReadScriptText supplies the refusal that is
    // shown.
    ScriptFromText read = ReadScriptText(text.value_or(u""), s_.libraryTexts, s_.checkLine);
    if (!read.script) {
        return Say(*read.refusal);
    }
    std::optional<Text> name = FreeName(read.script->name);
    if (!name) {
        return;
    }
    read.script->name = *name;
    // EditsMayGo is asked only after the name is settled, right before Add changes the selection.
    if (EditsMayGo() && Add(std::move(*read.script))) {
        s_.mainWindow.SetTitle(texts_.pastedTitle + *name);
    }
}

std::optional<FilePath> ScriptSharing::AskPath(const Text& prompt, const FilePath& proposed) {
    // A proposed path holding a character outside GBK leaves the box empty instead of showing an
    // altered path.
    std::optional<Text> initial = ExactGbk(proposed);
    std::optional<std::u16string> typed =
        s_.dialogs.AskText(prompt, initial.value_or(Text{}), MessageOwner::MainWindow);
    if (!typed || typed->empty()) {
        return std::nullopt;
    }
    // An empty answer counts as Cancel. A relative answer "a.lxs" becomes the run directory plus
    // "\a.lxs".
    return IsAbsolute(*typed) ? *typed : s_.runDirectory + u"\\" + *typed;
}

std::vector<StepLanguage::PictureReference> ScriptSharing::PicturesNamedBy(
    const Script& script) const {
    std::vector<StepLanguage::PictureReference> named;
    // The loop starts at row 1 because row 0 is the header, which names no pictures.
    for (std::size_t row = 1; row < script.lines.size(); ++row) {
        for (auto& picture : s_.picturesOf(script.lines[row])) {
            named.push_back(std::move(picture));
        }
    }
    return named;
}

Text ScriptSharing::PackPictures(const Script& script, std::vector<PackedPicture>& pictures) {
    Text missing;
    for (const auto& picture : PicturesNamedBy(script)) {
        // A name filled in from a value is known only when the step runs.
        if (steps::HoldsValueReference(picture.name)) {
            continue;
        }
        std::vector<NamedFile> found = PictureFilesNamed(s_.files, s_.pictureFolder, picture.name);
        if (found.empty()) {
            // Names that match no file are gathered with spaces between them, e.g. "a.bmp b.bmp",
            // for the export report.
            missing += (missing.empty() ? "" : " ") + picture.name;
        }
        for (const NamedFile& file : found) {
            // The stored name is the path relative to the picture folder, skipping the separator
            // after it. A file is left out without a word when its name has no exact GBK form, its
            // name is already packed, or it cannot be read.
            std::optional<Text> name = ExactGbk(file.path.substr(s_.pictureFolder.size() + 1));
            const bool packed = std::ranges::any_of(
                pictures, [&](const PackedPicture& p) { return name && p.name == *name; });
            std::optional<std::string> bytes =
                name && !packed ? s_.files.ReadFile(file.path) : std::nullopt;
            if (bytes) {
                pictures.push_back({*name, std::move(*bytes)});
            }
        }
    }
    return missing;
}

void ScriptSharing::Export() {
    const Script* script = SelectedScript();
    if (script == nullptr) {
        return;
    }
    ScriptPackage package{ScriptAsText(*script), {}};
    const Text missing = PackPictures(*script, package.pictures);
    // The proposed file name comes from the script's name plus the export extension, and a
    // relative answer lands in the run directory.
    std::optional<FilePath> path =
        AskPath(texts_.exportPrompt, GbkToUtf16(FileNameFor(script->name, texts_.fileExtension)));
    if (!path) {
        return;
    }
    // An existing file is replaced only on an explicit Yes; any other answer stops the export.
    if (s_.files.Exists(*path) &&
        s_.dialogs.ShowMessage(texts_.replaceFileQuestion + PathForDisplay(*path),
                               MessageButtons::YesNo,
                               MessageOwner::MainWindow) != MessageAnswer::Yes) {
        return;
    }
    if (!ReplaceWholeFile(s_.files, *path, WritePackage(package))) {
        return Say(texts_.exportFailed + PathForDisplay(*path));
    }
    // The count is of the pictures actually packed. Names without a file follow the
    // missing-pictures text, so the export still succeeds.
    Say(texts_.exported + script->name + texts_.exportedTo +
        ToText(static_cast<std::int64_t>(package.pictures.size())) + texts_.exportedPictures +
        PathForDisplay(*path) + (missing.empty() ? Text{} : texts_.missingPictures + missing));
}

bool ScriptSharing::NamesEveryPicture(const Script& script, const ScriptPackage& package) {
    const std::vector<StepLanguage::PictureReference> named = PicturesNamedBy(script);
    for (const PackedPicture& picture : package.pictures) {
        const std::u16string name = GbkToUtf16(picture.name);
        // Each packed picture must fit at least one step's name, read as a pattern by
        // FitsWildcards. The first picture that fits none is reported and stops the import.
        auto fits = [&](const StepLanguage::PictureReference& reference) {
            return FitsWildcards(GbkToUtf16(reference.name), name);
        };
        if (!std::ranges::any_of(named, fits)) {
            Say(texts_.pictureNotNamed + picture.name);
            return false;
        }
    }
    return true;
}

std::optional<std::vector<const PackedPicture*>> ScriptSharing::PicturesToWrite(
    const ScriptPackage& package) {
    std::vector<const PackedPicture*> toWrite;
    for (const PackedPicture& picture : package.pictures) {
        const FilePath path = JoinPath(s_.pictureFolder, picture.name);
        if (!s_.files.Exists(path)) {
            toWrite.push_back(&picture);
            continue;
        }
        // A folder file with identical bytes needs no write. One that cannot be read is treated as
        // different and is asked about.
        std::optional<std::string> present = s_.files.ReadFile(path);
        if (present && *present == picture.bytes) {
            continue;
        }
        MessageAnswer answer = s_.dialogs.ShowMessage(
            texts_.replacePicture + picture.name + texts_.replacePictureChoice,
            MessageButtons::YesNoCancel, MessageOwner::MainWindow);
        // Cancel stops the whole import, Yes queues the packaged picture, and No keeps the
        // folder's file.
        if (answer == MessageAnswer::Cancel) {
            return std::nullopt;
        }
        if (answer == MessageAnswer::Yes) {
            toWrite.push_back(&picture);
        }
    }
    return toWrite;
}

// Every picture is written whole beside its place before any replaces a
// file, so that a write that fails (a full disk, a read-only picture)
// leaves the folder as it was.
bool ScriptSharing::WritePictures(const std::vector<const PackedPicture*>& pictures) {
    std::vector<std::pair<FilePath, FilePath>> written;  // new file, its place
    for (const PackedPicture* picture : pictures) {
        const FilePath place = JoinPath(s_.pictureFolder, picture->name);
        std::optional<FilePath> temp = s_.files.WriteTempFileBeside(place, picture->bytes);
        if (!temp) {
            // A failed temp write removes every temp written so far; at that point no picture has
            // been replaced yet.
            for (const auto& [file, unused] : written) {
                s_.files.Remove(file);
            }
            Say(texts_.pictureWriteFailed + PathForDisplay(place));
            return false;
        }
        written.emplace_back(*temp, place);
    }
    // Targets are replaced only once every temp exists, one rename at a time, in the package's
    // order.
    for (const auto& [file, place] : written) {
        if (!s_.files.RenameOver(file, place)) {
            s_.files.Remove(file);
            Say(texts_.pictureWriteFailed + PathForDisplay(place));
            return false;
        }
    }
    return true;
}

void ScriptSharing::Import() {
    std::u16string proposed;
    // The proposed file is the ".lxs" file in the run directory that sorts first by UTF-16 code
    // units, e.g. "a.lxs" before "b.lxs". With none, the box starts empty.
    for (const std::u16string& name : s_.files.FileNamesIn(s_.runDirectory)) {
        if (EndsWithIgnoringCase(name, GbkToUtf16(texts_.fileExtension)) &&
            (proposed.empty() || name < proposed)) {
            proposed = name;
        }
    }
    std::optional<FilePath> path = AskPath(texts_.importPrompt, proposed);
    if (!path) {
        return;
    }
    // The listing's size refuses a file that is too large unread; one byte
    // past the bound tells one that grew since.
    std::optional<FileStamp> stamp = s_.files.StampOf(*path);
    if (stamp && stamp->size > kMaxPackageBytes) {
        return Say(texts_.tooLarge);
    }
    FileRead file = s_.files.ReadStart(*path, kMaxPackageBytes + 1, {});
    if (!file.bytes) {
        return Say(texts_.unreadable + PathForDisplay(*path));
    }
    PackageRead read = ReadPackage(*file.bytes);
    // Each package fault gets its own message, and read.package is used below only when the fault
    // is None.
    switch (read.fault) {
        case PackageFault::None:
            break;
        case PackageFault::NotAPackage:
            return Say(texts_.notAPackage);
        case PackageFault::Damaged:
            return Say(texts_.damaged);
        case PackageFault::TooLarge:
            return Say(texts_.tooLarge);
        case PackageFault::PictureName:
            return Say(texts_.badPictureName + read.badName);
    }
    ScriptFromText script =
        ReadScriptText(GbkToUtf16(read.package->scriptText), s_.libraryTexts, s_.checkLine);
    if (!script.script) {
        return Say(texts_.scriptRefused + "\r\n" + *script.refusal);
    }
    if (!NamesEveryPicture(*script.script, *read.package)) {
        return;
    }
    // Every step that only asks comes before any write: a free name, the clashing pictures, then
    // the step list's edits. Giving up at any of them leaves the store and the picture folder as
    // they were.
    std::optional<Text> name = FreeName(script.script->name);
    if (!name) {
        return;
    }
    std::optional<std::vector<const PackedPicture*>> toWrite = PicturesToWrite(*read.package);
    if (!toWrite) {
        return;
    }
    if (!EditsMayGo()) {
        return;
    }
    // The picture folder is created only when at least one picture is to be written.
    if (!toWrite->empty() && !s_.files.IsDirectory(s_.pictureFolder)) {
        s_.files.CreateDirectory(s_.pictureFolder);
    }
    if (!WritePictures(*toWrite)) {
        return;
    }
    // The name is set only after the pictures are in place. The report counts every packaged
    // picture, whether written or kept.
    script.script->name = *name;
    if (Add(std::move(*script.script))) {
        Say(texts_.imported + *name + texts_.exportedTo +
            ToText(static_cast<std::int64_t>(read.package->pictures.size())) +
            texts_.importedPictures);
    }
}

}  // namespace lingxi

// Scripts passed between users: a script copied to the clipboard as text
// and pasted back as a new script, and a script exported to one file with
// the pictures its steps name, imported from such a file in another folder.
// Nothing taken from outside is added before all of it is checked, as a run
// reads it: a refused text or file changes nothing.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/text.h"
#include "ports/controls.h"
#include "ports/desktop.h"
#include "ports/dialogs.h"
#include "ports/files.h"
#include "scripts/library_texts.h"
#include "scripts/script_package.h"
#include "scripts/script_store.h"
#include "scripts/script_text.h"
#include "steps/step_language.h"

namespace lingxi {

struct SharingTexts {
    Text selectScriptFirst;  // copy or export with no script selected
    Text copiedTitle;        // "已复制脚本:", then the name
    Text pastedTitle;        // "已粘贴为新脚本:", then the name
    // A name that another script has: the lead, the name, the prompt.
    Text nameTaken, nameTakenEnd;
    Text exportPrompt;         // above the path of the file to write
    Text fileExtension;        // the export file's extension, ".lxs"
    Text replaceFileQuestion;  // the file exists; its path follows
    Text exportFailed;         // the file could not be written; its path follows
    // "已导出脚本", name, "(", count, "张图片):", path.
    Text exported, exportedPictures, exportedTo;
    Text missingPictures;  // named by the script but not in the picture folder
    Text importPrompt;     // above the path of the file to read
    Text unreadable;       // the file cannot be read; its path follows
    Text notAPackage, damaged, tooLarge, badPictureName;
    Text pictureNotNamed;  // a picture of the file that no step names
    Text scriptRefused;    // the file's script is refused; why follows
    // Another picture of the same name is in the picture folder: its name,
    // then the choice.
    Text replacePicture, replacePictureChoice;
    Text pictureWriteFailed;          // a picture could not be written; its path follows
    Text imported, importedPictures;  // "已导入脚本", name, "(", count, "张图片)。"

    static SharingTexts Load();
};

struct SharingServices {
    ScriptStore& store;
    ListBox& 列表框脚本名称;
    ListBox& 列表框脚本内容;
    Window& mainWindow;
    Desktop& desktop;
    Files& files;
    Dialogs& dialogs;
    FilePath runDirectory;
    FilePath pictureFolder;
    const LibraryTexts& libraryTexts;
    // How a run would refuse a line (row 0: the header).
    ScriptLineCheck checkLine;
    // The pictures a step line names.
    std::function<std::vector<StepLanguage::PictureReference>(std::string_view line)> picturesOf;
    // Asked just before a script is added, which selects it in the name
    // list: whether the step list's unsaved edits may go.
    std::function<bool()> letEditsGo;
};

class ScriptSharing {
public:
    explicit ScriptSharing(SharingServices services) : s_(std::move(services)) {}

    // The selected script on the clipboard as text; the title says so.
    void CopyScript();
    // The clipboard's text as a new script at the end of the list, selected;
    // a name that is taken is asked for anew.
    void PasteAsNew();
    // The selected script and its pictures into a file the user names.
    void Export();
    // A file written by Export: its pictures into the picture folder (a
    // different picture of the same name is asked about), its script at the
    // end of the list, selected.
    void Import();

private:
    void Say(const Text& text);
    // The stored script selected in the name list, or nullopt (said).
    const Script* SelectedScript();
    // The script's name, or another one asked for when a script has it;
    // nullopt when the user gives up.
    std::optional<Text> FreeName(const Text& name);
    // Whether the step list's unsaved edits may go (asked).
    bool EditsMayGo();
    // Adds the script at the end of the list, selects it and shows its lines;
    // false when the save failed (said).
    bool Add(Script script);
    // A path typed as the answer to `prompt`, relative ones from the run
    // directory; nullopt on Cancel.
    std::optional<FilePath> AskPath(const Text& prompt, const FilePath& proposed);
    // Every picture name of the script's steps, in line order.
    std::vector<StepLanguage::PictureReference> PicturesNamedBy(const Script& script) const;
    // Adds to `pictures` each file of the picture folder that the script's
    // steps name, once; returns the names that no file has.
    Text PackPictures(const Script& script, std::vector<PackedPicture>& pictures);
    // Whether every picture of the package is one that the script names.
    bool NamesEveryPicture(const Script& script, const ScriptPackage& package);
    // Which pictures to write: each one the folder lacks or holds with other
    // bytes, unless the user keeps the folder's; nullopt on Cancel.
    std::optional<std::vector<const PackedPicture*>> PicturesToWrite(const ScriptPackage& package);
    // Writes the pictures into the picture folder; false, with nothing
    // replaced, when one cannot be written (said).
    bool WritePictures(const std::vector<const PackedPicture*>& pictures);

    SharingServices s_;
    SharingTexts texts_ = SharingTexts::Load();
};

}  // namespace lingxi

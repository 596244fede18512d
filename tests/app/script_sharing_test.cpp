// Scripts passed between users: through the clipboard as text, and through
// one exported file with their pictures, imported into another folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/script_sharing.h"
#include "base/codepage.h"
#include "fakes/fake_controls.h"
#include "fakes/memory_files.h"
#include "fakes/recording_desktop.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/utf8_texts.h"
#include "scripts/script_list.h"

namespace lingxi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Expectations are written in UTF-8 source, but the store, the settings file and the clipboard
// hold GBK, so test texts pass through G.
Text G(const std::string& utf8) {
    return Utf8ToGbk(utf8);
}

// One copy of the program in its folder: its settings, lists and pictures.
struct Folder {
    explicit Folder(FilePath run) : runDirectory(std::move(run)) {}

    // Replaces the whole settings file with one "[s]=" line holding the GBK value, then reloads
    // the store and refills the names list. In that value, scripts are separated by "|" and the
    // fields of each script by "=".
    void Store(const std::string& utf8Value) {
        files.files[Settings()] = "[s]=" + G(utf8Value) + "\r\n";
        ReloadAndList(store, names);
    }
    FilePath Settings() const { return runDirectory + u"\\settings.ini"; }
    FilePath Picture(const std::string& utf8Name) const {
        return JoinPath(pictureFolder, G(utf8Name));
    }
    // Row 0 of the names list is an empty entry, so the first stored script sits at row 1, as
    // every Names() expectation shows.
    std::vector<std::string> Names() const { return Utf8Texts(names.items); }
    std::vector<std::string> Said() const { return Utf8Texts(dialogs.MessageTexts()); }

    // This member is declared first because pictureFolder, settings and sharing are built from it
    // in declaration order. Moving it below them would read it before it is set.
    FilePath runDirectory;
    FilePath pictureFolder = runDirectory + u"\\截图";
    fakes::MemoryFiles files;
    SettingsFile settings{files, Settings()};
    // Reads key "s", the one Store writes.
    ScriptStore store{settings, "s"};
    fakes::FakeListBox names;
    fakes::FakeListBox steps;
    fakes::FakeWindow window;
    fakes::RecordingDesktop desktop;
    fakes::ScriptedDialogs dialogs;
    LibraryTexts libraryTexts = LibraryTexts::Load();
    StepLanguage language = StepLanguage::Load();
    // The last callback returns this value; when it is false a paste adds nothing, as
    // ARefusedTextOrKeptEditsAddNothing shows.
    bool editsMayGo = true;
    ScriptSharing sharing{SharingServices{
        store, names, steps, window, desktop, files, dialogs, runDirectory, pictureFolder,
        libraryTexts,
        [this](int row, std::string_view line) -> std::optional<Text> {
            // Row 0 is checked as a header line and every other row as a step. Any fault becomes
            // the single message "refused", which the tests expect after the line's number.
            const bool refused = row == 0 ? StepLanguage::ParseHeader(line).fault.has_value()
                                          : language.ParseStep(line).fault.has_value();
            return refused ? std::optional<Text>("refused") : std::nullopt;
        },
        [this](std::string_view line) { return language.PicturesOf(line); },
        [this] { return editsMayGo; }}};
    SharingTexts texts = SharingTexts::Load();
};

class ClipboardTest : public testing::Test {
protected:
    Folder here{u"C:\\run"};
};

TEST_F(ClipboardTest, CopyPutsTheSelectedScriptAsTextAndPasteAddsIt) {
    here.Store("甲=1,100=鼠标左键单击|乙=-1,50=延迟,10=键盘按键,a");
    // Row 2 is 乙, since row 0 is the empty entry and 甲 is row 1.
    here.names.UserSelect(2);
    here.sharing.CopyScript();
    // The name comes first, then each "="-separated field on its own line, and every line ends in
    // "\r\n".
    EXPECT_EQ(here.desktop.clipboardText, G("乙\r\n-1,50\r\n延迟,10\r\n键盘按键,a\r\n"));
    EXPECT_EQ(GbkToUtf8(here.window.title), "已复制脚本:乙");

    // Pasted in another folder, it is the same script there.
    Folder there{u"D:\\other"};
    there.Store("丙=1,1=延迟,1");
    there.desktop.clipboardText = here.desktop.clipboardText;
    // The pasted script is added after 丙, selected, and written into the rewritten settings file.
    there.sharing.PasteAsNew();
    EXPECT_THAT(there.Names(), ElementsAre("", "丙", "乙"));
    EXPECT_EQ(there.names.selected, 2);
    EXPECT_THAT(Utf8Texts(there.steps.items), ElementsAre("-1,50", "延迟,10", "键盘按键,a"));
    EXPECT_EQ(there.files.files[there.Settings()],
              G("[s]=丙=1,1=延迟,1|乙=-1,50=延迟,10=键盘按键,a"));
    EXPECT_EQ(GbkToUtf8(there.window.title), "已粘贴为新脚本:乙");
}

TEST_F(ClipboardTest, CopyWithNoScriptSelectedSaysSoAndLeavesTheClipboard) {
    here.Store("甲=1,100=鼠标左键单击");
    here.desktop.clipboardText = "mine";
    // Row 0 is the empty entry, so no script is selected.
    here.names.UserSelect(0);
    here.sharing.CopyScript();
    EXPECT_EQ(here.desktop.clipboardText, "mine");
    EXPECT_THAT(here.Said(), ElementsAre(GbkToUtf8(here.texts.selectScriptFirst)));
}

// A taken name is asked for anew, as often as the answer is taken too;
// Cancel adds nothing.
TEST_F(ClipboardTest, ATakenNameIsAskedForAgain) {
    here.Store("甲=1,1=延迟,1|乙=1,1=延迟,2");
    here.desktop.clipboardUnicode = u"甲\r\n2,200\r\n延迟,5";
    // 乙 is taken too, so the name is asked for a second time, and 丁 is accepted.
    here.dialogs.textAnswers = {u"乙", u"丁"};
    here.sharing.PasteAsNew();
    EXPECT_THAT(here.Names(), ElementsAre("", "甲", "乙", "丁"));
    ASSERT_EQ(here.dialogs.shown.size(), 2u);
    EXPECT_EQ(GbkToUtf8(here.dialogs.shown[0].text), "已有脚本叫甲,请给新脚本另起一个名字:");
    EXPECT_EQ(GbkToUtf8(here.dialogs.shown[0].initial), "甲");
    // The second prompt proposes the answer it just refused.
    EXPECT_EQ(GbkToUtf8(here.dialogs.shown[1].initial), "乙");

    // A missing answer stands for Cancel.
    here.dialogs.textAnswers = {std::nullopt};
    here.sharing.PasteAsNew();
    EXPECT_THAT(here.Names(), ElementsAre("", "甲", "乙", "丁"));
}

TEST_F(ClipboardTest, ARefusedTextOrKeptEditsAddNothing) {
    here.Store("甲=1,1=延迟,1");
    const std::string before = here.files.files[here.Settings()];
    here.desktop.clipboardUnicode = u"乙\r\n1,100\r\n不是命令";
    here.sharing.PasteAsNew();
    // Neither clipboard form holds text now, so the second paste says noScriptText.
    here.desktop.clipboardUnicode.reset();
    here.desktop.clipboardText.clear();
    here.sharing.PasteAsNew();
    EXPECT_THAT(here.Said(),
                ElementsAre("第3行:refused", GbkToUtf8(here.libraryTexts.noScriptText)));

    // The text is valid this time, so only the edits gate refuses it.
    here.editsMayGo = false;
    here.desktop.clipboardUnicode = u"乙\r\n1,100\r\n延迟,1";
    here.sharing.PasteAsNew();
    EXPECT_EQ(here.files.files[here.Settings()], before);
    EXPECT_THAT(here.Names(), ElementsAre("", "甲"));
}

class ExportTest : public testing::Test {
protected:
    ExportTest() {
        // 甲 names 按钮.bmp and the wildcard b*.bmp, while 乙 names only 没有.bmp, which is never
        // stored. No step names c.bmp.
        here.Store(
            "甲=1,100=图片相同时,0,0,0,0,按钮.bmp=找图单击,0,0,0,0,b*.bmp=延迟,1|"
            "乙=1,1=找到图片时继续,0,0,0,0,没有.bmp,1");
        here.files.files[here.Picture("按钮.bmp")] = "BM-button";
        here.files.files[here.Picture("b1.bmp")] = "BM-b1";
        here.files.files[here.Picture("B2.bmp")] = "BM-b2";
        here.files.files[here.Picture("c.bmp")] = "BM-not-named";
        here.files.folders.insert(here.pictureFolder);
    }
    // Exports script `place` to `answer`, relative to the folder or not.
    void Export(int place, const char16_t* answer) {
        here.names.UserSelect(place);
        here.dialogs.textAnswers = {answer};
        here.sharing.Export();
    }
    // A read fault fails the test, and an empty package comes back so the checks after it fail
    // instead of reading an absent value.
    ScriptPackage Exported(const FilePath& path) {
        PackageRead read = ReadPackage(here.files.files[path]);
        EXPECT_EQ(read.fault, PackageFault::None);
        return read.package.value_or(ScriptPackage{});
    }

    Folder here{u"C:\\run"};
    // Each folder has its own in-memory files, so a file that here exports to D:\other has to be
    // copied into there's files by hand.
    Folder there{u"D:\\other"};
};

TEST_F(ExportTest, WritesTheScriptAndEveryPictureItsStepsName) {
    Export(1, u"甲.lxs");
    // The proposed name is the script name with ".lxs" added.
    EXPECT_EQ(GbkToUtf8(here.dialogs.shown[0].initial), "甲.lxs");
    const ScriptPackage package = Exported(u"C:\\run\\甲.lxs");
    EXPECT_EQ(
        package.scriptText,
        G("甲\r\n1,100\r\n图片相同时,0,0,0,0,按钮.bmp\r\n找图单击,0,0,0,0,b*.bmp\r\n延迟,1\r\n"));
    // 按钮.bmp comes first, from the first step, then the wildcard's matches, with B2.bmp keeping
    // its own spelling. c.bmp matches no step and is left out.
    ASSERT_EQ(package.pictures.size(), 3u);
    EXPECT_EQ(package.pictures[0], (PackedPicture{G("按钮.bmp"), "BM-button"}));
    EXPECT_EQ(package.pictures[1], (PackedPicture{"b1.bmp", "BM-b1"}));
    EXPECT_EQ(package.pictures[2], (PackedPicture{"B2.bmp", "BM-b2"}));
    EXPECT_THAT(here.Said(), ElementsAre("已导出脚本甲(3张图片)到:C:\\run\\甲.lxs"));
}

TEST_F(ExportTest, SaysThePicturesItCouldNotFindAndKeepsAnAbsolutePath) {
    Export(2, u"E:\\share\\x.lxs");
    EXPECT_EQ(Exported(u"E:\\share\\x.lxs").pictures.size(), 0u);
    // The package is still written without the missing picture, and the missing names follow on a
    // second line.
    EXPECT_THAT(here.Said(), ElementsAre("已导出脚本乙(0张图片)到:E:\\share\\x.lxs\r\n"
                                         "截图文件夹里没有这些图片,没有导出:没有.bmp"));
}

TEST_F(ExportTest, AnExistingFileIsReplacedOnlyAfterYes) {
    here.files.files[u"C:\\run\\甲.lxs"] = "old";
    // The file exists, so a Yes/No question is asked, and No keeps the old bytes. The second
    // export, answered Yes, replaces them.
    here.dialogs.yesNoAnswers = {false};
    Export(1, u"甲.lxs");
    EXPECT_EQ(here.files.files[u"C:\\run\\甲.lxs"], "old");
    here.dialogs.yesNoAnswers = {true};
    Export(1, u"甲.lxs");
    EXPECT_EQ(Exported(u"C:\\run\\甲.lxs").pictures.size(), 3u);
}

TEST_F(ExportTest, ImportedIntoAnotherFolderTheScriptAndItsPicturesArrive) {
    Export(1, u"D:\\other\\甲.lxs");
    there.files.files[u"D:\\other\\甲.lxs"] = here.files.files[u"D:\\other\\甲.lxs"];
    there.Store("丙=1,1=延迟,1");
    there.dialogs.textAnswers = {u"甲.lxs"};
    there.sharing.Import();
    // The file in the folder is proposed.
    EXPECT_EQ(GbkToUtf8(there.dialogs.shown[0].initial), "甲.lxs");
    EXPECT_THAT(there.Names(), ElementsAre("", "丙", "甲"));
    EXPECT_EQ(there.names.selected, 2);
    // Four lines: one for the header and three for the steps of 甲.
    EXPECT_EQ(there.steps.items.size(), 4u);
    EXPECT_TRUE(there.files.folders.count(there.pictureFolder));
    EXPECT_EQ(there.files.files[there.Picture("按钮.bmp")], "BM-button");
    EXPECT_EQ(there.files.files[there.Picture("B2.bmp")], "BM-b2");
    // c.bmp was never packed, so it cannot arrive.
    EXPECT_EQ(there.files.files.count(there.Picture("c.bmp")), 0u);
    EXPECT_THAT(there.Said(), ElementsAre("已导入脚本甲(3张图片)。"));
}

// A different picture of the same name is asked about: Yes takes the file's,
// No keeps the folder's, Cancel changes nothing at all. The same picture is
// not asked about.
TEST_F(ExportTest, ADifferentPictureOfTheSameNameIsAskedAbout) {
    Export(1, u"D:\\other\\甲.lxs");
    const std::string exported = here.files.files[u"D:\\other\\甲.lxs"];
    struct Case {
        MessageAnswer answer;
        std::string button;  // what 按钮.bmp holds afterwards
        bool added;
    };
    for (const Case& c :
         {Case{MessageAnswer::Yes, "BM-button", true}, Case{MessageAnswer::No, "BM-theirs", true},
          Case{MessageAnswer::Cancel, "BM-theirs", false}}) {
        // Each case gets a fresh folder, so no answer or file carries over from the case before.
        Folder there{u"D:\\other"};
        there.files.files[u"D:\\other\\甲.lxs"] = exported;
        there.files.files[there.Picture("按钮.bmp")] = "BM-theirs";
        // b1.bmp already holds the same bytes, so only 按钮.bmp differs and is asked about.
        there.files.files[there.Picture("b1.bmp")] = "BM-b1";
        there.files.folders.insert(there.pictureFolder);
        there.Store("丙=1,1=延迟,1");
        there.dialogs.textAnswers = {u"甲.lxs"};
        there.dialogs.yesNoCancelAnswers = {c.answer};
        there.sharing.Import();
        EXPECT_EQ(there.files.files[there.Picture("按钮.bmp")], c.button);
        EXPECT_EQ(there.files.files.count(there.Picture("B2.bmp")), c.added ? 1u : 0u);
        EXPECT_EQ(there.Names().size(), c.added ? 3u : 2u);
        // The single queued answer was used up, so exactly one question was asked.
        EXPECT_EQ(there.dialogs.yesNoCancelAnswers.size(), 0u);
    }
}

// Nothing is taken from a file that is refused: no picture, no script.
TEST_F(ExportTest, ARefusedFileChangesNothing) {
    // Builds a well-formed package, so that each case below breaks just one rule.
    auto packageOf = [](const std::string& utf8Script, std::vector<PackedPicture> pictures) {
        return WritePackage({G(utf8Script), std::move(pictures)});
    };
    struct Case {
        std::string what;
        std::string bytes;
        std::string said;
    };
    const Case cases[] = {
        {"not_a_package", "[s]=a=1,1=x", "这不是导出的脚本文件,没有导入。"},
        {"cut_short", packageOf("甲\r\n1,1\r\n延迟,1\r\n", {}).substr(0, 30),
         "文件已损坏,没有导入。"},
        {"climbing_name",
         packageOf("甲\r\n1,1\r\n图片相同时,0,0,0,0,a.bmp\r\n", {{"..\\a.bmp", "x"}}),
         "文件里的图片名不是截图文件夹里的文件名,没有导入:..\\a.bmp"},
        {"picture_no_step_names",
         packageOf("甲\r\n1,1\r\n图片相同时,0,0,0,0,a.bmp\r\n", {{"a.bmp", "x"}, {"run.bat", "y"}}),
         "文件里有脚本用不到的图片,没有导入:run.bat"},
        {"bad_script_line", packageOf("甲\r\n1,1\r\n不是命令\r\n", {}),
         "文件里的脚本有错,没有导入。\r\n第3行:refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder there{u"D:\\other"};
        there.Store("丙=1,1=延迟,1");
        there.files.files[u"D:\\other\\in.lxs"] = c.bytes;
        // The whole file map is compared afterwards, so any picture or settings text written
        // before the refusal would show.
        const auto before = there.files.files;
        there.dialogs.textAnswers = {u"in.lxs"};
        there.sharing.Import();
        EXPECT_THAT(there.Said(), ElementsAre(c.said));
        EXPECT_EQ(there.files.files, before);
        EXPECT_THAT(there.Names(), ElementsAre("", "丙"));
    }
}

TEST_F(ExportTest, APictureThatCannotBeWrittenLeavesTheFolderAsItWas) {
    Export(1, u"D:\\other\\甲.lxs");
    there.files.files[u"D:\\other\\甲.lxs"] = here.files.files[u"D:\\other\\甲.lxs"];
    there.files.folders.insert(there.pictureFolder);
    there.Store("丙=1,1=延迟,1");
    there.files.failTempWrite = true;  // a full disk
    // The snapshot is taken after the script is stored, so only what the import writes can differ.
    const auto before = there.files.files;
    there.dialogs.textAnswers = {u"甲.lxs"};
    there.sharing.Import();
    EXPECT_EQ(there.files.files, before);
    EXPECT_THAT(there.Names(), ElementsAre("", "丙"));
    EXPECT_THAT(there.Said(), ElementsAre(testing::StartsWith("图片保存失败")));
}

TEST_F(ExportTest, AFileTooLargeIsRefusedUnreadAndAMissingOneIsSaid) {
    there.files.files[u"D:\\other\\big.lxs"] = "LingxiScript 1\r\n";
    // The fake reports a size past kMaxPackageBytes, although the stored bytes are few.
    there.files.sizes[u"D:\\other\\big.lxs"] = kMaxPackageBytes + 1;
    // There is one answer for each of the two imports below; the second names a file that does not
    // exist.
    there.dialogs.textAnswers = {u"big.lxs", u"E:\\nowhere.lxs"};
    there.sharing.Import();
    there.sharing.Import();
    EXPECT_THAT(there.Said(),
                ElementsAre("文件太大,没有导入。", "读不到这个文件,没有导入:E:\\nowhere.lxs"));
    // No byte of the oversized file was read, so its size was checked before reading.
    EXPECT_EQ(there.files.bytesRead[u"D:\\other\\big.lxs"], 0u);
}

}  // namespace
}  // namespace lingxi

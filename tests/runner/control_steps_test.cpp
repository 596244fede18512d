// The steps on other programs' windows and their controls: naming a window
// by title, class or program; branching on one, waiting for it to close,
// moving and closing it; clicking, filling and reading its controls.
#include "fakes/case_printer.h"
#include "runner/control_names.h"
#include "runner/window_titles.h"
#include "runner_fixture.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;
using testing::IsEmpty;

// Two top windows of the same size: notepad with class Notepad and program notepad.exe, calc with
// class SciCalc and program calc.exe.
class WindowNamesTest : public RunnerFixture {
protected:
    WindowNamesTest() {
        notepad = topWindows.Add(u"无标题 - 记事本", {0, 0, 100, 100});
        topWindows.windows.at(notepad).className = u"Notepad";
        topWindows.windows.at(notepad).program = u"notepad.exe";
        calc = topWindows.Add(u"Calculator", {0, 0, 100, 100});
        topWindows.windows.at(calc).className = u"SciCalc";
        topWindows.windows.at(calc).program = u"calc.exe";
    }
    WindowHandle notepad = 0;
    WindowHandle calc = 0;
};

TEST_F(WindowNamesTest, AWindowIsNamedByTitleClassOrProgram) {
    // A title with a comma, which a line writes "{逗号}".
    const WindowHandle comma = topWindows.Add(u"a,b - 记事本", {0, 0, 100, 100});
    struct Case {
        const char* name;
        WindowHandle found;
    };
    // A bare name matches part of a title in any case; 类: and its full-width form match the whole
    // class in any case, so Note fails; 程序: matches the whole program name, so notepad without
    // .exe fails; a prefix with nothing after it finds nothing.
    for (const Case& c :
         {Case{"记事本", notepad}, Case{"CALC", calc}, Case{"类:notepad", notepad},
          Case{"类：SciCalc", calc}, Case{"程序:CALC.EXE", calc}, Case{"程序:notepad", 0},
          Case{"类:Note", 0}, Case{"类:", 0}, Case{"程序:", 0}, Case{"a{逗号}b", comma}}) {
        EXPECT_EQ(FindNamedWindow(topWindows, G(c.name)).value_or(0), c.found) << c.name;
    }
}

TEST(ControlNamesTest, AControlIsNamedByItsTextOrItsClassAndNumber) {
    const std::vector<ChildControl> controls = {{11, u"Static", u"文件名(&N):"},
                                                {12, u"Edit", u""},
                                                {13, u"Button", u"保存(&S)"},
                                                {14, u"Button", u"取消"},
                                                {15, u"Edit", u"Button2"}};
    struct Case {
        const char* name;
        WindowHandle found;
    };
    // Text matches in any case and with & dropped, but not in part; a class and number counts that
    // class's controls from 1 in order, so Button1 is 13 and Edit2 is 15; button2 finds 15 by its
    // text ahead of 14 by class and number.
    for (const Case& c : {Case{"保存(&S)", 13}, Case{"保存(S)", 13}, Case{"取消", 14},
                          Case{"button2", 15}, Case{"Button1", 13}, Case{"Edit2", 15},
                          Case{"Edit3", 0}, Case{"Button0", 0}, Case{"2", 0}, Case{"保存", 0}}) {
        EXPECT_EQ(FindControl(controls, Utf8ToGbk(c.name)).value_or(0), c.found) << c.name;
    }
    // ControlName gives class and number, not text: 15 is Edit2 though its text is Button2.
    EXPECT_EQ(ControlName(controls, 14), u"Button2");
    EXPECT_EQ(ControlName(controls, 15), u"Edit2");
    EXPECT_EQ(ControlName(controls, 99), u"");
}

class ControlStepsTest : public WindowNamesTest {
protected:
    ControlStepsTest() {
        ok = topWindows.AddControl(notepad, u"Button", u"确定");
        edit = topWindows.AddControl(notepad, u"Edit", u"旧的");
        // The window is behind another and the user's window is in front.
        topWindows.foreground = calc;
    }
    // Script s is stored first and selected; 到了 is the branch target, and its move to (7,7) is
    // what the branch cases look for.
    void Run(std::vector<std::string> lines) {
        Store({{"s", lines}, {"到了", {"1,100", "鼠标移到,7,7"}}});
        names.UserSelect(1);
        LoadSelectedScript(store, names, steps);
        runner.ToggleRun();
    }
    WindowHandle ok = 0;
    WindowHandle edit = 0;
};

TEST_F(ControlStepsTest, ControlsAreClickedFilledAndReadWithoutTheWindowInFront) {
    // {逗号} in the text becomes a comma, and the value read into 地址 is pasted, while calc stays in
    // front and the cursor is never moved.
    Run({"1,100", "单击控件,记事本,确定", "设置控件文字,类:Notepad,Edit1,北京{逗号}海淀",
         "读取控件文字,记事本,Edit1,地址", "粘贴,$(地址)"});
    loop.RunFor(2000);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(topWindows.clickedControls, ElementsAre(ok));
    EXPECT_EQ(topWindows.ControlText(edit), u"北京,海淀");
    EXPECT_THAT(Calls("SetClipboardText"), ElementsAre("SetClipboardText " + G("北京,海淀")));
    EXPECT_EQ(topWindows.foreground, calc);
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
}

TEST_F(ControlStepsTest, AMissingControlIsWaitedForUntilItIsThere) {
    Run({"1,100", "单击控件,记事本,完成"});
    loop.RunFor(2000);
    EXPECT_TRUE(Running());
    EXPECT_EQ(Title(), "未找到控件,继续查找...");
    const WindowHandle done = topWindows.AddControl(notepad, u"Button", u"完成");
    loop.RunFor(2000);
    EXPECT_THAT(topWindows.clickedControls, ElementsAre(done));
    EXPECT_FALSE(Running());
}

TEST_F(ControlStepsTest, WindowsAreMovedClosedAndWaitedFor) {
    // Moved with a size, calc's client area runs from 5,6 to 305,206; the window closed by program
    // is the one the wait then sees gone, so the last line branches to 到了.
    Run({"1,100", "移动窗口,记事本,10,20", "移动窗口,Calc,5,6,300,200", "关闭窗口,程序:notepad.exe",
         "等待窗口关闭,记事本", "窗口不存在时继续,记事本,到了"});
    loop.RunFor(3000);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(topWindows.ClientArea(calc), (Corners{5, 6, 305, 206}));
    EXPECT_THAT(topWindows.closeRequests, ElementsAre(notepad));
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 7 7"));
}

TEST_F(ControlStepsTest, WaitingForAWindowToCloseEndsWhenItIsGone) {
    // The wait holds the run while notepad exists; once it is closed, the next branch sees
    // Calculator and goes to 到了.
    Run({"1,100", "等待窗口关闭,记事本", "窗口存在时继续,Calculator,到了"});
    loop.RunFor(2000);
    EXPECT_EQ(Title(), "窗口仍在,继续等待...");
    EXPECT_THAT(Calls("SetCursorPos"), IsEmpty());
    topWindows.Close(notepad);
    loop.RunFor(1000);
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 7 7"));
}

TEST_F(ControlStepsTest, TheClipboardIsReadIntoAValue) {
    desktop.clipboardUnicode = u"剪贴板里的字";
    // The clipboard text read into 内容 equals the compared text, so 如果 branches to 到了.
    Run({"1,100", "读取剪贴板,内容", "如果,内容,等于,剪贴板里的字,到了"});
    loop.RunFor(1000);
    EXPECT_THAT(Calls("SetCursorPos"), ElementsAre("SetCursorPos 7 7"));
}

}  // namespace
}  // namespace lingxi

// A script as plain text, both ways: what the clipboard carries between
// users, checked line by line as a run reads it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/utf8_texts.h"
#include "scripts/script_text.h"
#include "steps/step_language.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;

Text G(const std::string& utf8) {
    return Utf8ToGbk(utf8);
}

class ScriptTextTest : public testing::Test {
protected:
    // Refuses what a run refuses, as the program's check does, with a short
    // message that names the row.
    ScriptLineCheck runCheck = [this](int row, std::string_view line) -> std::optional<Text> {
        const bool refused = row == 0 ? StepLanguage::ParseHeader(line).fault.has_value()
                                      : language.ParseStep(line).fault.has_value();
        return refused ? std::optional<Text>("refused") : std::nullopt;
    };
    StepLanguage language = StepLanguage::Load();
    LibraryTexts texts = LibraryTexts::Load();
};

// Every step the language knows, written as its template with its fields
// filled, goes to text and back unchanged, with a Chinese name and fields
// that hold commas between them.
TEST_F(ScriptTextTest, EveryStepGoesToTextAndBack) {
    Script script{G("收菜·第2版"), {"-1,1000"}};
    for (const Text& keyword : language.Keywords()) {
        script.lines.push_back(keyword + ",1,2,3,4,a.bmp");
    }
    script.lines.push_back(G("键盘按键,你好 world"));
    const Text text = ScriptAsText(script);
    EXPECT_TRUE(text.starts_with(G("收菜·第2版\r\n-1,1000\r\n")));
    EXPECT_TRUE(text.ends_with("\r\n"));
    ScriptFromText back = ReadScriptText(GbkToUtf16(text), texts, {});
    ASSERT_TRUE(back.script) << GbkToUtf8(back.refusal.value_or(""));
    EXPECT_EQ(*back.script, script);
}

TEST_F(ScriptTextTest, TextFromAnotherProgramMayEndLinesInEitherWayAndHoldBlankLines) {
    ScriptFromText read =
        ReadScriptText(u"\r\n甲\n\n1,100\r\n鼠标左键单击\n\r\n延迟,10", texts, runCheck);
    ASSERT_TRUE(read.script);
    EXPECT_EQ(GbkToUtf8(read.script->name), "甲");
    EXPECT_THAT(Utf8Texts(read.script->lines), ElementsAre("1,100", "鼠标左键单击", "延迟,10"));
}

// Nothing is taken from a text that a run, or the settings file, could not
// keep; the message says which line, the name being line 1.
TEST_F(ScriptTextTest, RefusesWhatCannotBeKeptAndSaysTheLine) {
    struct Case {
        std::string what;
        std::u16string text;
        std::string said;
    };
    const std::string separator = GbkToUtf8(texts.separatorInText);
    const std::string notGbk = GbkToUtf8(texts.notGbk);
    const Case cases[] = {
        {"nothing", u"", GbkToUtf8(texts.noScriptText)},
        {"blank_and_space_lines", u"\r\n \n", GbkToUtf8(texts.tooFewLines)},
        {"name_only", u"甲", GbkToUtf8(texts.tooFewLines)},
        {"no_step", u"甲\r\n1,100", GbkToUtf8(texts.tooFewLines)},
        {"bar_in_name", u"甲|乙\r\n1,100\r\n延迟,1", "第1行:" + separator},
        {"equals_in_name", u"a=b\r\n1,100\r\n延迟,1", "第1行:" + separator},
        {"name_outside_gbk", u"\uD55C\r\n1,100\r\n延迟,1", "第1行:" + notGbk},
        {"bad_header", u"甲\r\n头,100\r\n延迟,1", "第2行:refused"},
        {"bad_step", u"甲\r\n1,100\r\n延迟,1\r\n不是命令", "第4行:refused"},
        {"bar_in_step", u"甲\r\n1,100\r\n键盘按键,a|b", "第3行:" + separator},
        {"equals_in_step", u"甲\r\n1,100\r\n键盘按键,x=1", "第3行:" + separator},
        {"step_outside_gbk", u"甲\r\n1,100\r\n键盘按键,\uD55C", "第3行:" + notGbk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptFromText read = ReadScriptText(c.text, texts, runCheck);
        EXPECT_FALSE(read.script);
        ASSERT_TRUE(read.refusal);
        EXPECT_EQ(GbkToUtf8(*read.refusal), c.said);
    }
}

}  // namespace
}  // namespace lingxi

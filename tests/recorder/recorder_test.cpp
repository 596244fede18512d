// The recorder on fake event streams: each kind of event to its lines, the
// typed text's round trip through the typing syntax, and pauses to 延迟.
#include "recorder/recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "fakes/case_printer.h"
#include "fakes/recording_desktop.h"
#include "fakes/utf8_texts.h"
#include "input/keyboard_actions.h"
#include "input/send_keys.h"
#include "steps/values.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAreArray;

// Short names keep the case table readable.
constexpr MouseButton kLeft = MouseButton::Left;
constexpr MouseButton kRight = MouseButton::Right;
constexpr MouseButton kMiddle = MouseButton::Middle;

// Builds event streams: a time that moves on by 10 ms per event unless
// told otherwise.
class Stream {
public:
    // Sets the time of the next event. Later events move on from there in steps of 10 ms.
    Stream& At(std::uint32_t time) {
        time_ = time;
        return *this;
    }
    // For example, At(0).Click(...) puts the down at 0 and the up at 10, and the next event at 20.
    Stream& Click(MouseButton button, int x, int y, std::uint32_t holdMs = 10) {
        Add({RecordedKind::ButtonDown, button, {x, y}, 0, time_});
        time_ += holdMs;
        Add({RecordedKind::ButtonUp, button, {x, y}, 0, time_});
        return *this;
    }
    Stream& Down(std::uint32_t vk) {
        Add({RecordedKind::KeyDown, MouseButton::Left, {}, vk, time_});
        return *this;
    }
    Stream& Up(std::uint32_t vk) {
        Add({RecordedKind::KeyUp, MouseButton::Left, {}, vk, time_});
        return *this;
    }
    // A key's down and up are 10 ms apart.
    Stream& Key(std::uint32_t vk) { return Down(vk).Up(vk); }
    // A character sent as itself (VK_PACKET), as input methods send text.
    Stream& Packet(char16_t c) {
        Add({RecordedKind::KeyDown, MouseButton::Left, {}, 0xE7, time_, c});
        Add({RecordedKind::KeyUp, MouseButton::Left, {}, 0xE7, time_, c});
        return *this;
    }
    // Wraps the key in a 0xA0 down and up, which makes four events spanning 30 ms.
    Stream& Shifted(std::uint32_t vk) { return Down(0xA0).Key(vk).Up(0xA0); }
    const std::vector<RecordedEvent>& Events() const { return events_; }

private:
    // Every event moves the clock on by 10 ms, so events never share a time unless a Packet or At
    // says so.
    void Add(RecordedEvent event) {
        events_.push_back(event);
        time_ += 10;
    }
    std::vector<RecordedEvent> events_;
    std::uint32_t time_ = 0;
};

// `interval` is the playback interval the recorder subtracts from pauses when it decides on 延迟
// lines. Finish flushes any text still pending into the lines.
Recording Record(const Stream& stream, int interval = 100) {
    // Static, so the step language is loaded once and shared by every test.
    static const StepLanguage language = StepLanguage::Load();
    fakes::RecordingDesktop desktop;  // a US keyboard layout
    Recorder recorder({interval, 500, 4, 4},
                      KeyCharacters([&](char16_t c) { return desktop.VkKeyScan(c); }), language);
    for (const RecordedEvent& event : stream.Events()) {
        recorder.Take(event);
    }
    return recorder.Finish();
}

// `skipped` is the number of characters dropped because the line cannot hold them.
struct MappingCase {
    const char* what;
    Stream stream;
    std::vector<std::string> lines;
    int skipped = 0;
};

class RecorderMappingTest : public testing::TestWithParam<MappingCase> {};

TEST_P(RecorderMappingTest, EventsBecomeTheirLines) {
    Recording recording = Record(GetParam().stream);
    EXPECT_THAT(Utf8Texts(recording.lines), ElementsAreArray(GetParam().lines)) << GetParam().what;
    EXPECT_EQ(recording.skipped, GetParam().skipped) << GetParam().what;
}

// Trace of the delay in "too far apart in time": the downs are at 0 and 600, and two intervals of
// 100 give 200, so 600 - 200 = 400. Offsets of 1 px per axis still make a double click, but 3 px
// do not. A double click uses up two clicks, which is why a third click starts anew. In the syntax
// case + ^ % ~ stay bare while ( ) { } are braced, and in the GBK case the emoji's two halves
// count as one skipped character.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderMappingTest,
    testing::Values(
        MappingCase{
            "a left click", Stream().Click(kLeft, 10, 20), {"鼠标移到,10,20", "鼠标左键单击"}},
        MappingCase{
            "a right click", Stream().Click(kRight, 5, 6), {"鼠标移到,5,6", "鼠标右键单击"}},
        MappingCase{"the middle button has no step", Stream().Click(kMiddle, 5, 6), {}},
        MappingCase{"a double click",
                    Stream().Click(kLeft, 100, 100).Click(kLeft, 101, 99),
                    {"鼠标移到,100,100", "鼠标左键双击"}},
        MappingCase{"two clicks too far apart in space",
                    Stream().Click(kLeft, 100, 100).Click(kLeft, 103, 100),
                    {"鼠标移到,100,100", "鼠标左键单击", "鼠标移到,103,100", "鼠标左键单击"}},
        MappingCase{
            "two clicks too far apart in time",
            Stream().Click(kLeft, 100, 100).At(600).Click(kLeft, 100, 100),
            {"鼠标移到,100,100", "鼠标左键单击", "延迟,400", "鼠标移到,100,100", "鼠标左键单击"}},
        MappingCase{"a third click starts anew",
                    Stream().Click(kLeft, 1, 1).Click(kLeft, 1, 1).Click(kLeft, 1, 1),
                    {"鼠标移到,1,1", "鼠标左键双击", "鼠标移到,1,1", "鼠标左键单击"}},
        MappingCase{"typing between two clicks keeps them apart",
                    Stream().Click(kLeft, 1, 1).Key('A').Click(kLeft, 1, 1),
                    {"鼠标移到,1,1", "鼠标左键单击", "键盘按键,a", "鼠标移到,1,1", "鼠标左键单击"}},
        MappingCase{
            "a special key between two clicks keeps them apart",
            Stream().Click(kLeft, 1, 1).Key(0x0D).Click(kLeft, 1, 1),
            {"鼠标移到,1,1", "鼠标左键单击", "键盘特殊按键,13", "鼠标移到,1,1", "鼠标左键单击"}},
        MappingCase{"typed characters merge into one line",
                    Stream().Key('A').Key('B').Shifted('C').Key('1'),
                    {"键盘按键,abC1"}},
        MappingCase{"characters with a meaning in the syntax",
                    Stream()
                        .Shifted(0xBB)
                        .Shifted('6')
                        .Shifted('5')
                        .Shifted(0xC0)
                        .Shifted('9')
                        .Shifted('0')
                        .Shifted(0xDB)
                        .Shifted(0xDD),
                    {"键盘按键,+^%~{(}{)}{{}{}}"}},
        MappingCase{"comma and equals in their written forms",
                    Stream().Key('A').Key(0xBC).Key(0xBB).Key('B'),
                    {"键盘按键,a{逗号}{等号}b"}},
        MappingCase{
            "text sent as characters is kept; what GBK lacks is counted once",
            Stream().Key('A').Packet(u'你').Packet(u'好').Packet(u'|').Packet(0xD83D).Packet(
                0xDE00),
            {"键盘按键,a你好{竖线}"},
            1},
        MappingCase{"a special key ends the text",
                    Stream().Key('A').Key(0x0D).Key('B'),
                    {"键盘按键,a", "键盘特殊按键,13", "键盘按键,b"}},
        MappingCase{"the special keys",
                    Stream().Key(0x09).Key(0x08).Key(0x1B).Key(0x2E).Key(0x25).Key(0x7B),
                    {"键盘特殊按键,9", "键盘特殊按键,8", "键盘特殊按键,27", "键盘特殊按键,46",
                     "键盘特殊按键,37", "键盘特殊按键,123"}},
        MappingCase{"Ctrl+A alone is select-all", Stream().Down(0xA2).Key('A').Up(0xA2), {"全选"}},
        MappingCase{"chords",
                    Stream()
                        .Down(0xA2)
                        .Key('C')
                        .Up(0xA2)
                        .Down(0xA4)
                        .Key(0x73)
                        .Up(0xA4)
                        .Down(0xA2)
                        .Down(0xA0)
                        .Key('A')
                        .Up(0xA0)
                        .Up(0xA2),
                    {"组合键,^c", "组合键,%{F4}", "组合键,^+a"}},
        MappingCase{"a click ends the text",
                    Stream().Key('A').Click(kLeft, 3, 4).Key('B'),
                    {"键盘按键,a", "鼠标移到,3,4", "鼠标左键单击", "键盘按键,b"}},
        MappingCase{"keys with no character are ignored",
                    Stream().Key(0x5B).Key(0xE5).Key('A'),
                    {"键盘按键,a"}}));

// With an interval of 500 the two intervals give 1000 ms, which exceeds the 600 ms gap, so no
// delay is written. The key gaps of 150 ms stay under 200 ms even at an interval of 100.
TEST(RecorderTest, PausesBeyondWhatPlaybackMakesBecomeDelays) {
    // Clicks 600 ms apart: playback puts two intervals (move, click) between
    // them, so 400 ms more are needed. Text 150 ms after a click needs none.
    Stream stream;
    stream.At(1000)
        .Click(kLeft, 1, 1)
        .At(1600)
        .Click(kRight, 2, 2)
        .At(1750)
        .Key('A')
        .At(1900)
        .Key(0x0D);
    EXPECT_THAT(Utf8Texts(Record(stream).lines),
                ElementsAreArray({"鼠标移到,1,1", "鼠标左键单击", "延迟,400", "鼠标移到,2,2",
                                  "鼠标右键单击", "键盘按键,a", "键盘特殊按键,13"}));
    EXPECT_THAT(Utf8Texts(Record(stream, 500).lines),
                ElementsAreArray({"鼠标移到,1,1", "鼠标左键单击", "鼠标移到,2,2", "鼠标右键单击",
                                  "键盘按键,a", "键盘特殊按键,13"}));
}

TEST(RecorderTest, RecordedTextTypesBackTheSameCharacters) {
    const std::u16string typed = u"a+B^c%d~e{f}g(h)i[j]k!#$(x)$$,=";
    fakes::RecordingDesktop desktop;
    KeyCharacters characters([&](char16_t c) { return desktop.VkKeyScan(c); });
    Stream stream;
    for (char16_t c : typed) {
        // The low byte is the key and bit 0x100 asks for Shift; -1 would mean the layout has no
        // key for the character.
        int scan = desktop.VkKeyScan(c);
        ASSERT_NE(scan, -1) << static_cast<int>(c);
        if ((scan & 0x100) != 0) {
            stream.Shifted(static_cast<std::uint32_t>(scan & 0xFF));
        } else {
            stream.Key(static_cast<std::uint32_t>(scan & 0xFF));
        }
    }
    TextList lines = Record(stream).lines;
    ASSERT_EQ(lines.size(), 1u);
    // What a run does with the line (values filled in) and the typing step
    // with its field (written forms read, then its own escapes).
    const Text line =
        steps::FillInValues(lines[0], [](const Text&) { return std::optional<Text>(); }).line;
    // Takes everything after the first comma. For example, "键盘按键,a{逗号}b" gives "a{逗号}b", and
    // commas inside the text are unaffected because they come later.
    Text field = steps::ReadLineCharacters(line.substr(line.find(',') + 1));
    const std::u16string keys = GbkToUtf16(EscapeForSendKeys(field));
    SendKeysReader reader(keys);
    std::u16string typedBack;
    // Every run must be a plain unmodified character; a run's count repeats its character.
    while (std::optional<KeyRun> run = reader.Next()) {
        ASSERT_TRUE(run->stroke.isCharacter);
        ASSERT_EQ(run->stroke.modifiers, 0);
        typedBack.append(static_cast<std::size_t>(run->count), run->stroke.character);
    }
    ASSERT_FALSE(reader.Broken()) << GbkToUtf8(field);
    EXPECT_EQ(typedBack, typed);
}

// Of gives the layout's character for a key in the chosen shift state, and no value for a key that
// types none.
TEST(RecorderTest, KeyCharactersFollowTheLayoutsShiftState) {
    fakes::RecordingDesktop desktop;
    KeyCharacters characters([&](char16_t c) { return desktop.VkKeyScan(c); });
    EXPECT_EQ(characters.Of('A', false), u'a');
    EXPECT_EQ(characters.Of('A', true), u'A');
    EXPECT_EQ(characters.Of(0xBB, true), u'+');
    EXPECT_EQ(characters.Of(0x5B, false), std::nullopt);
}

}  // namespace
}  // namespace lingxi

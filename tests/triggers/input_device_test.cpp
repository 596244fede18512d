/*
 * Tests InputDevice, which samples keyboard and mouse through a scripted fake on each tick of a
 * fake timer, maps scan codes to device key codes and reports a state change per key. The fixture
 * wires the timer's tick to Tick and records every key and button event as "code:state" in one
 * list. Polling needs Initialise, then SelectDevices (first flag mouse, second keyboard), then a
 * nonzero SetPollInterval. The tests cover when events are raised, their order, and what happens
 * when a read or acquisition fails or the device is destroyed mid-tick.
 */
#include "triggers/input_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/scripted_input_devices.h"
#include "fakes/virtual_event_loop.h"
#include "origin/device_key_codes.h"

namespace lingxi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Scan codes passed to the fake. The left Windows key's code has no device key code, so it is used
// to check that unmapped keys stay silent.
constexpr std::uint8_t kScanA = 0x1E;
constexpr std::uint8_t kScanB = 0x30;
constexpr std::uint8_t kScanLeftCtrl = 0x1D;
constexpr std::uint8_t kScanLeftWindows = 0xDB;

// A device key code of 0 means "no code". Exactly 100 of the 256 scan codes map to a nonzero code;
// the extended keypad Enter (0x9C) gets a code separate from Enter's.
TEST(DeviceKeyCodesTest, HundredKeysWithTheirCodes) {
    int withCode = 0;
    for (int scan = 0; scan < 256; ++scan) {
        withCode += DeviceKeyCodeOfScanCode(static_cast<std::uint8_t>(scan)) != 0;
    }
    EXPECT_EQ(withCode, 100);
    EXPECT_EQ(DeviceKeyCodeOfScanCode(kScanA), 97);
    EXPECT_EQ(DeviceKeyCodeOfScanCode(kScanLeftCtrl), 130);
    EXPECT_EQ(DeviceKeyCodeOfScanCode(0x3B), 138);  // F1
    EXPECT_EQ(DeviceKeyCodeOfScanCode(0x1C), 13);   // Enter
    EXPECT_EQ(DeviceKeyCodeOfScanCode(0x9C), 160);  // keypad Enter
    EXPECT_EQ(DeviceKeyCodeOfScanCode(kScanLeftWindows), 0);
}

// Down after Up or Released gives Pressed, and down again gives Held. Up after Pressed or Held
// gives Released, and up again gives Up. So each press passes through Pressed once and each
// release through Released once.
TEST(NextKeyStateTest, FourStateRule) {
    EXPECT_EQ(NextKeyState(Up, true), Pressed);
    EXPECT_EQ(NextKeyState(Released, true), Pressed);
    EXPECT_EQ(NextKeyState(Pressed, true), Held);
    EXPECT_EQ(NextKeyState(Held, true), Held);
    EXPECT_EQ(NextKeyState(Up, false), Up);
    EXPECT_EQ(NextKeyState(Released, false), Up);
    EXPECT_EQ(NextKeyState(Pressed, false), Released);
    EXPECT_EQ(NextKeyState(Held, false), Released);
}

class InputDeviceTest : public testing::Test {
protected:
    // Mouse buttons reuse the key recorder, so the tests can check the order of mouse and keyboard
    // events in one list.
    InputDeviceTest() {
        timer.onTick = [this] { device.Tick(); };
        device.onKey = [this](int code, KeyState state) {
            events.push_back(std::to_string(code) + ":" + std::to_string(state));
        };
        device.onMouseButton = device.onKey;
    }
    void StartKeyboard() {
        device.Initialise(0);
        device.SelectDevices(false, true, false);
        device.SetPollInterval(10);
    }
    // Advances the virtual loop by 10 ms, which is one tick at the poll interval of 10 set by
    // StartKeyboard.
    void Poll() { loop.RunFor(10); }

    fakes::VirtualEventLoop loop;
    fakes::FakeTimer timer{loop};
    fakes::ScriptedInputDevices system;
    InputDevice device{system, timer};
    std::vector<std::string> events;
};

// The printed states are Up 0, Released 1, Pressed 2, Held 3. Five polls while down give only
// Pressed then Held, because Held→Held raises nothing. After the release, three polls give
// Released, Up and then nothing.
TEST_F(InputDeviceTest, AHeldKeyGivesFourEventsAndNoRepeats) {
    StartKeyboard();
    system.SetKey(kScanA, true);
    for (int i = 0; i < 5; ++i) {
        Poll();
    }
    system.SetKey(kScanA, false);
    Poll();
    Poll();
    Poll();
    EXPECT_THAT(events, ElementsAre("97:2", "97:3", "97:1", "97:0"));
}

// Ticks fall at 10, 20, …; the press at 3 and the release at 6 both happen before the first tick,
// so no sample ever sees the key down.
TEST_F(InputDeviceTest, APressBetweenTwoPollsGivesNothing) {
    StartKeyboard();
    loop.PostAt(3, [this] { system.SetKey(kScanA, true); });
    loop.PostAt(6, [this] { system.SetKey(kScanA, false); });
    loop.RunFor(50);
    EXPECT_THAT(events, IsEmpty());
}

// Up at the poll right after Pressed goes straight to Released, with no Held in between.
TEST_F(InputDeviceTest, UpAtTheNextPollSkipsHeld) {
    StartKeyboard();
    system.SetKey(kScanA, true);
    Poll();
    system.SetKey(kScanA, false);
    Poll();
    Poll();
    EXPECT_THAT(events, ElementsAre("97:2", "97:1", "97:0"));
}

// With Initialise alone both devices are read. Mouse button 2 reports as 258 before any key, and
// keys follow by code: 97 (A) before 130 (left Ctrl).
TEST_F(InputDeviceTest, SamePollKeysInAscendingCodeOrderMouseFirst) {
    device.Initialise(0);  // observes both
    device.SetPollInterval(10);
    system.SetKey(kScanLeftCtrl, true);
    system.SetKey(kScanA, true);
    system.SetButton(2, true);
    Poll();
    EXPECT_THAT(events, ElementsAre("258:2", "97:2", "130:2"));
}

// No baseline is taken when polling starts, so a key already down counts as a fresh press.
TEST_F(InputDeviceTest, AKeyHeldWhenPollingStartsIsPressedAtTheFirstPoll) {
    system.SetKey(kScanB, true);
    StartKeyboard();
    Poll();
    EXPECT_THAT(events, ElementsAre("98:2"));
}

// Deselecting the keyboard reports a held key straight as Up (0), skipping Released. Selecting it
// again reports Pressed even though the key never went up.
TEST_F(InputDeviceTest, ReleasingTheKeyboardReportsUpAndReacquiringPressedAgain) {
    StartKeyboard();
    system.SetKey(kScanA, true);
    Poll();
    Poll();
    device.SelectDevices(false, false, false);
    Poll();
    device.SelectDevices(false, true, false);
    Poll();
    EXPECT_THAT(events, ElementsAre("97:2", "97:3", "97:0", "97:2"));
}

TEST_F(InputDeviceTest, KeysWithoutACodeRaiseNothing) {
    StartKeyboard();
    system.SetKey(kScanLeftWindows, true);
    Poll();
    Poll();
    EXPECT_THAT(events, IsEmpty());
}

// Creation counts stay at 1, and the mouse stays unacquired because only the keyboard was selected
// before the repeat call.
TEST_F(InputDeviceTest, SecondInitialiseChangesNothing) {
    StartKeyboard();
    device.Initialise(0);
    EXPECT_EQ(system.creations, 1);
    EXPECT_FALSE(system.mouseAcquired);
}

// An interval of 0 stops the timer (its period reads 0), so a key held for 100 ms raises nothing.
TEST_F(InputDeviceTest, PollIntervalZeroSilences) {
    StartKeyboard();
    device.SetPollInterval(0);
    system.SetKey(kScanA, true);
    loop.RunFor(100);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(timer.Period(), 0);
}

// A failed read costs exactly one reacquisition and that poll's events; the next poll reads
// normally.
TEST_F(InputDeviceTest, AFailedReadReacquiresAndSkipsThatPoll) {
    StartKeyboard();
    system.SetKey(kScanA, true);
    system.failNextRead = true;
    int before = system.acquisitions;
    Poll();
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(system.acquisitions, before + 1);
    Poll();
    EXPECT_THAT(events, ElementsAre("97:2"));
}

// One SelectDevices call tries acquiring up to 50 times: 49 failures still end acquired, 50
// failures leave the keyboard unacquired.
TEST_F(InputDeviceTest, AcquisitionIsTriedFiftyTimes) {
    device.Initialise(0);
    system.failAcquisitions = 49;
    device.SelectDevices(false, true, false);
    EXPECT_TRUE(system.keyboardAcquired);
    system.failAcquisitions = 50;
    device.SelectDevices(false, true, false);
    EXPECT_FALSE(system.keyboardAcquired);
}

// Trace with 52 failures: the first poll's failed read uses 50 attempts. The next two polls try
// once each and fail, which uses the remaining 2. The fourth poll's single try succeeds and reads
// the key.
TEST_F(InputDeviceTest, ADeviceLostForGoodIsTriedOncePerPollUntilItComesBack) {
    StartKeyboard();
    system.SetKey(kScanA, true);
    system.failNextRead = true;
    system.failAcquisitions = 52;  // the screen is locked for a while
    Poll();                        // the read fails, and fifty acquisitions
    int before = system.acquisitions;
    Poll();
    Poll();
    EXPECT_EQ(system.acquisitions, before + 2);
    EXPECT_THAT(events, IsEmpty());
    Poll();
    EXPECT_THAT(events, ElementsAre("97:2"));
}

// The mouse fails all 50 attempts and is then deselected, so polling makes no further attempts for
// it.
TEST_F(InputDeviceTest, ADeviceNotChosenIsNotTriedAgain) {
    device.Initialise(0);
    system.failAcquisitions = 50;
    device.SelectDevices(true, false, false);
    device.SelectDevices(false, false, false);
    device.SetPollInterval(10);
    int before = system.acquisitions;
    Poll();
    EXPECT_EQ(system.acquisitions, before);
}

// The handler destroys the device during the first event. The test expects the rest of that tick
// to be dropped (98 is never seen) and the timer's period to read 0 afterwards.
TEST_F(InputDeviceTest, AHandlerThatEndsTheInstanceStopsTheTick) {
    auto owned = std::make_unique<InputDevice>(system, timer);
    std::vector<int> seen;
    owned->onKey = [&](int code, KeyState) {
        seen.push_back(code);
        owned.reset();  // the window that held it closed
    };
    timer.onTick = [&] { owned->Tick(); };
    owned->Initialise(0);
    owned->SelectDevices(false, true, false);
    owned->SetPollInterval(10);
    system.SetKey(kScanA, true);
    system.SetKey(kScanB, true);
    loop.RunFor(10);
    EXPECT_THAT(seen, ElementsAre(97));
    EXPECT_EQ(timer.Period(), 0);
}

}  // namespace
}  // namespace lingxi

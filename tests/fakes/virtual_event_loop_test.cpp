// The virtual loop is the ground every timing test stands on, so its own
// rules are checked here: toolkit timer rules, nesting, coalescing.
#include "fakes/virtual_event_loop.h"

#include "input/pumping_delay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lingxi::fakes {
namespace {

using testing::ElementsAre;

class VirtualEventLoopTest : public testing::Test {
protected:
    void Log(const std::string& what) { log.push_back(what + "@" + std::to_string(loop.Now())); }

    VirtualEventLoop loop;
    std::vector<std::string> log;
};

TEST_F(VirtualEventLoopTest, TimerTicksEveryPeriod) {
    FakeTimer timer(loop);
    timer.onTick = [&] { Log("tick"); };
    timer.SetPeriod(500);
    loop.RunFor(1600);
    EXPECT_THAT(log, ElementsAre("tick@500", "tick@1000", "tick@1500"));
    EXPECT_EQ(loop.Now(), 1600);
}

TEST_F(VirtualEventLoopTest, TimerPeriodRules) {
    FakeTimer timer(loop);
    timer.onTick = [&] { Log("tick"); };
    timer.SetPeriod(500);
    loop.RunFor(400);
    timer.SetPeriod(500);  // same period: nothing changes
    loop.RunFor(200);
    EXPECT_THAT(log, ElementsAre("tick@500"));
    timer.SetPeriod(300);  // another period: next tick one full period later
    loop.RunFor(400);
    EXPECT_THAT(log, ElementsAre("tick@500", "tick@900"));
    timer.SetPeriod(-5);
    EXPECT_EQ(timer.Period(), 0);
    EXPECT_FALSE(timer.IsActive());
    loop.RunFor(2000);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(VirtualEventLoopTest, WaitingDispatchesNestedTicks) {
    FakeTimer timer(loop);
    int depthAtTick = 0;
    timer.onTick = [&] {
        Log("tick");
        depthAtTick = loop.nesting;
    };
    timer.SetPeriod(100);
    loop.Post([&] {
        Log("wait");
        EXPECT_TRUE(PumpingDelay(loop, 250));
        Log("waited");
    });
    ProcessPendingMessages(loop);
    EXPECT_THAT(log, ElementsAre("wait@0", "tick@100", "tick@200", "waited@250"));
    EXPECT_EQ(depthAtTick, 2);
}

TEST_F(VirtualEventLoopTest, BusyHandlerDelaysTicksAndMissedTicksCoalesce) {
    FakeTimer timer(loop);
    timer.onTick = [&] { Log("tick"); };
    timer.SetPeriod(100);
    loop.Post([&] {
        Log("busy");
        loop.Advance(350);  // working without pumping
    });
    loop.RunUntil(500);
    EXPECT_THAT(log, ElementsAre("busy@0", "tick@350", "tick@450"));
}

TEST_F(VirtualEventLoopTest, PostedMessagesAndTicksRunInTimeOrder) {
    FakeTimer timer(loop);
    timer.onTick = [&] { Log("tick"); };
    timer.SetPeriod(100);
    loop.PostAt(150, [&] { Log("click"); });
    loop.PostAt(100, [&] { Log("early"); });  // same time as the tick, posted later
    loop.RunFor(200);
    EXPECT_THAT(log, ElementsAre("tick@100", "early@100", "click@150", "tick@200"));
}

TEST_F(VirtualEventLoopTest, DelayEndsAtOnceWhenTheTimerOrTheWaitFails) {
    loop.failCreateTimer = true;
    EXPECT_FALSE(PumpingDelay(loop, 1000));
    loop.failCreateTimer = false;
    loop.failWaits = true;
    EXPECT_FALSE(PumpingDelay(loop, 1000));
    EXPECT_EQ(loop.Now(), 0);
    EXPECT_EQ(loop.OpenTimers(), 0);
}

TEST_F(VirtualEventLoopTest, DelayClosesItsTimerAndTakesItsTime) {
    EXPECT_TRUE(PumpingDelay(loop, 2, kSeconds));
    EXPECT_EQ(loop.Now(), 2000);
    EXPECT_EQ(loop.OpenTimers(), 0);
}

TEST(DelayDueTimeTest, IsNegativeHundredsOfNanoseconds) {
    EXPECT_EQ(DelayDueTime(100, kMilliseconds), -1000000);
    EXPECT_EQ(DelayDueTime(3, kSeconds), -30000000);
    EXPECT_EQ(DelayDueTime(1, kMinutes), -600000000);
    EXPECT_EQ(DelayDueTime(1, kHours), -36000000000);
    EXPECT_EQ(DelayDueTime(0, kMilliseconds), 0);
}

TEST_F(VirtualEventLoopTest, NestedWaitMayCarryTheClockPastTheOuterEnd) {
    FakeTimer timer(loop);
    timer.onTick = [&] {
        timer.SetPeriod(0);
        PumpingDelay(loop, 500);
        Log("inner done");
    };
    timer.SetPeriod(100);
    PumpingDelay(loop, 200);
    Log("outer done");
    EXPECT_THAT(log, ElementsAre("inner done@600", "outer done@600"));
}

}  // namespace
}  // namespace lingxi::fakes

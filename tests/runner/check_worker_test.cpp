// The check worker: a check runs on another thread while the caller's
// messages are dispatched, checks handed over inside a message run after
// the one in hand, and a loop that cannot wait still gets every check run.
#include "runner/check_worker.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/case_printer.h"
#include "fakes/virtual_event_loop.h"

namespace lingxi {
namespace {

using testing_cases::PrintTo;

using testing::ElementsAre;

TEST(CheckWorkerTest, RunsTheCheckOnItsThreadWhileMessagesAreDispatched) {
    fakes::VirtualEventLoop loop;
    CheckWorker worker(loop);
    std::atomic<bool> dispatched = false;
    std::thread::id ranOn;
    loop.Post([&] { dispatched = true; });
    worker.Run([&] {
        // Ends only once the caller has dispatched the message meanwhile.
        while (!dispatched) {
            std::this_thread::yield();
        }
        ranOn = std::this_thread::get_id();
    });
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(loop.OpenEvents(), 0);
}

TEST(CheckWorkerTest, ACheckHandedOverInsideAMessageRunsAfterTheOneInHand) {
    fakes::VirtualEventLoop loop;
    CheckWorker worker(loop);
    std::vector<std::string> order;
    std::atomic<bool> innerHandedOver = false;
    loop.Post([&] {
        innerHandedOver = true;
        worker.Run([&] { order.push_back("inner"); });
        order.push_back("inner returned");
    });
    worker.Run([&] {
        while (!innerHandedOver) {
            std::this_thread::yield();
        }
        order.push_back("outer");
    });
    order.push_back("outer returned");
    EXPECT_THAT(order, ElementsAre("outer", "inner", "inner returned", "outer returned"));
}

// Without an event, or when the wait fails, the caller waits without
// dispatching; the check still runs once and the caller returns after it.
struct FaultCase {
    std::string name;
    bool failCreateEvent;
    bool failWaits;
};

class CheckWorkerFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(CheckWorkerFaultTest, TheCheckStillRunsOnce) {
    fakes::VirtualEventLoop loop;
    loop.failCreateEvent = GetParam().failCreateEvent;
    loop.failWaits = GetParam().failWaits;
    CheckWorker worker(loop);
    int runs = 0;
    bool dispatched = false;
    loop.Post([&] { dispatched = true; });
    worker.Run([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++runs;
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loop.OpenEvents(), 0);
    // A failed wait dispatches what was already due; no event, nothing.
    EXPECT_EQ(dispatched, !GetParam().failCreateEvent);
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckWorkerFaultTest,
                         testing::Values(FaultCase{"NoEvent", true, false},
                                         FaultCase{"WaitFails", false, true}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace lingxi

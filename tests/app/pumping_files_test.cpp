#include "app/pumping_files.h"

#include <gtest/gtest.h>

#include "fakes/memory_files.h"
#include "fakes/virtual_event_loop.h"

namespace lingxi {
namespace {

class PumpingFilesTest : public testing::Test {
protected:
    fakes::VirtualEventLoop loop;
    fakes::MemoryFiles memory;
    PumpingFiles files{memory, loop};
};

// The pause lets the window answer: messages that arrive meanwhile are
// dispatched as they come, and the pause lasts its time.
TEST_F(PumpingFilesTest, APauseDispatchesMessages) {
    std::vector<fakes::VirtualEventLoop::Millis> answered;
    loop.PostAt(30, [&] { answered.push_back(loop.Now()); });
    loop.PostAt(80, [&] { answered.push_back(loop.Now()); });
    files.Sleep(100);
    EXPECT_EQ(answered, (std::vector<fakes::VirtualEventLoop::Millis>{30, 80}));
    EXPECT_EQ(loop.Now(), 100);
    EXPECT_EQ(memory.slept, 0);
    EXPECT_EQ(loop.OpenTimers(), 0);
}

TEST_F(PumpingFilesTest, WithoutATimerThePauseIsThePlatformsOwn) {
    loop.failCreateTimer = true;
    files.Sleep(100);
    EXPECT_EQ(memory.slept, 100);
}

}  // namespace
}  // namespace lingxi

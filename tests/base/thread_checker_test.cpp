// The thread contract checked: a port's test double binds each of its
// threads at the first call and ends the test on a call from another.
#include "base/thread_checker.h"

#include <gtest/gtest.h>

#include <thread>

#include "fakes/fake_top_windows.h"
#include "fakes/recording_desktop.h"

namespace lingxi {
namespace {

TEST(ThreadCheckerTest, BindsToTheFirstCallerAndKnowsItsThreadOnly) {
    ThreadChecker checker;
    // The first call binds the checker to the test's thread, and a second call from that same
    // thread still passes.
    EXPECT_TRUE(checker.CalledOnBoundThread());
    EXPECT_TRUE(checker.CalledOnBoundThread());
    // This starts true so that only the other thread's call can make the expectation pass, and the
    // join finishes that write before it is read.
    bool elsewhere = true;
    std::thread([&] { elsewhere = checker.CalledOnBoundThread(); }).join();
    EXPECT_FALSE(elsewhere);
}

TEST(ThreadCheckerTest, TheWorkersCapturesAndTheWindowsCallsKeepToTheirThreads) {
    fakes::RecordingDesktop desktop;
    desktop.pixels = {4, 4, std::vector<std::uint32_t>(16, 0)};
    desktop.SetCursorPos({1, 1});
    std::thread([&] {
        // SetCursorPos above binds the window-thread calls to the main thread, and this first
        // CheckWorker capture binds the worker's captures to this thread, so the WindowThread
        // capture below keeps to the main thread.
        desktop.CaptureScreenPixels(CaptureBuffer::CheckWorker, {0, 0}, 2, 2);
    }).join();
    desktop.CaptureScreenPixels(CaptureBuffer::WindowThread, {0, 0}, 1, 1);
    EXPECT_EQ(desktop.calls.size(), 3u);
}

#ifndef NDEBUG
using ThreadCheckerDeathTest = testing::Test;

TEST_F(ThreadCheckerDeathTest, AWindowThreadCallFromTheWorkerEndsTheTest) {
    // In this style each death check runs the test again from its start in a child process, so the
    // calls made before it bind the main thread there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fakes::RecordingDesktop desktop;
    desktop.SetCursorPos({1, 1});
    EXPECT_DEATH(std::thread([&] { desktop.GetSystemMetrics(0); }).join(),
                 "thread contract broken");
    EXPECT_DEATH(std::thread([&] { desktop.ReadClipboardBitmap(); }).join(),
                 "thread contract broken");
}

TEST_F(ThreadCheckerDeathTest, AWorkersCaptureFromTheWindowThreadEndsTheTest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fakes::RecordingDesktop desktop;
    desktop.pixels = {4, 4, std::vector<std::uint32_t>(16, 0)};
    std::thread([&] {
        desktop.CaptureScreenPixels(CaptureBuffer::CheckWorker, {0, 0}, 1, 1);
    }).join();
    // The joined worker above bound the CheckWorker captures to itself, so this capture from the
    // main thread breaks the contract.
    EXPECT_DEATH(desktop.CaptureScreenPixels(CaptureBuffer::CheckWorker, {0, 0}, 1, 1),
                 "thread contract broken");
}

TEST_F(ThreadCheckerDeathTest, TopWindowsFromTheWorkerEndTheTest) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fakes::FakeTopWindows windows;
    windows.Foreground();
    EXPECT_DEATH(std::thread([&] { windows.At({1, 1}); }).join(), "thread contract broken");
}
#endif

}  // namespace
}  // namespace lingxi

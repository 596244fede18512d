#include "runner/check_worker.h"

#include "input/pumping_delay.h"

namespace lingxi {
namespace {
// QS_ALLINPUT without raw input, as the step delays wake for.
constexpr std::uint32_t kWakeMask = 0xFF;
}  // namespace

CheckWorker::CheckWorker(EventLoop& loop)
    : loop_(loop), thread_([this](const std::stop_token& stop) { Work(stop); }) {}

CheckWorker::~CheckWorker() {
    thread_.request_stop();
    changed_.notify_all();
}

void CheckWorker::Run(const std::function<void()>& check) {
    Job job{&check, loop_.CreateEvent()};
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&job);
    }
    changed_.notify_all();
    bool dispatching = job.ended != 0;
    while (dispatching) {
        std::uint32_t woken = loop_.MsgWaitForMultipleObjects(job.ended, kWakeMask);
        if (woken == EventLoop::kSignalled) {
            break;
        }
        dispatching = woken != EventLoop::kWaitFailed;
        ProcessPendingMessages(loop_);
    }
    WaitQuietly(job);
    if (job.ended != 0) {
        loop_.CloseHandle(job.ended);
    }
}

void CheckWorker::WaitQuietly(const Job& job) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&job] { return job.done; });
}

void CheckWorker::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return !queue_.empty(); })) {
        Job* job = queue_.front();
        queue_.pop_front();
        lock.unlock();
        (*job->check)();
        if (job->ended != 0) {
            loop_.SetEvent(job->ended);
        }
        lock.lock();
        job->done = true;
        changed_.notify_all();
    }
}

}  // namespace lingxi

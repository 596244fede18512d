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
        MutexLock lock(mutex_);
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
    MutexLock lock(mutex_);
    changed_.wait(mutex_, [&job] { return job.done; });
}

// The condition variable lets the mutex go while it waits and takes it again
// before the predicate looks at the queue.
void CheckWorker::Work(const std::stop_token& stop) {
    mutex_.Lock();
    while (changed_.wait(mutex_, stop, [this]() REQUIRES(mutex_) { return HasWork(); })) {
        Job* job = queue_.front();
        queue_.pop_front();
        mutex_.Unlock();
        (*job->check)();
        if (job->ended != 0) {
            loop_.SetEvent(job->ended);
        }
        mutex_.Lock();
        job->done = true;
        changed_.notify_all();
    }
    mutex_.Unlock();
}

}  // namespace lingxi

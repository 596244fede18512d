// The thread on which the long checks of a run work: capturing the screen
// and searching it for a picture or a colour. The GUI thread hands a check
// over and keeps dispatching its messages until the check has ended, so the
// window answers meanwhile (titles, controls, the coordinate display) and a
// stop, a trigger, the fail-safe corner or a close can cancel the check.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <thread>

#include "base/thread_annotations.h"
#include "ports/event_loop.h"

namespace lingxi {

class CheckWorker {
public:
    explicit CheckWorker(EventLoop& loop);
    // Lets the check in hand end, then ends the thread.
    ~CheckWorker();
    CheckWorker(const CheckWorker&) = delete;
    CheckWorker& operator=(const CheckWorker&) = delete;

    // Runs `check` on the worker thread and returns once it has ended,
    // dispatching the calling thread's messages meanwhile: their handlers
    // run nested inside the caller, as while a step waits. A handler may
    // hand over a check of its own; checks run one at a time, in the order
    // handed over, so the screen is only ever captured by one of them. When
    // the loop cannot wait, the caller waits without dispatching.
    void Run(const std::function<void()>& check);

private:
    struct Job {
        const std::function<void()>* check;
        EventLoop::WaitHandle ended;  // 0 when it could not be made
        bool done = false;
    };

    void Work(const std::stop_token& stop) EXCLUDES(mutex_);
    bool HasWork() REQUIRES(mutex_) { return !queue_.empty(); }
    // Blocks until `job` is done, dispatching nothing.
    void WaitQuietly(const Job& job);

    EventLoop& loop_;
    Mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Job*> queue_ GUARDED_BY(mutex_);
    std::jthread thread_;  // last: it starts once everything above exists
};

}  // namespace lingxi

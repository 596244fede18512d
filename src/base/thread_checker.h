// Which thread may call an object's methods, checked in builds with
// assertions (NDEBUG not defined), in the manner of a sequence checker: the
// checker binds to the first thread that calls, and a later call from any
// other thread breaks the object's thread contract, which ends the program
// with a message naming the call. The ports' headers say which of their
// methods belong to which thread; their test doubles check it on every
// call, so a core path that calls from the wrong thread fails its tests.
// Builds without assertions keep the checker but never look at it.
#pragma once

#include <mutex>
#include <optional>
#include <thread>

namespace lingxi {

class ThreadChecker {
public:
    // Whether the calling thread is the bound one; an unbound checker binds
    // to the caller.
    bool CalledOnBoundThread() {
        std::lock_guard lock(mutex_);
        if (!bound_) {
            bound_ = std::this_thread::get_id();
        }
        return *bound_ == std::this_thread::get_id();
    }

private:
    std::mutex mutex_;
    std::optional<std::thread::id> bound_;
};

// Ends the program, naming `call`: the thread contract is broken.
[[noreturn]] void ThreadContractBroken(const char* call);

// Checks that `call` comes from the thread `checker` is bound to.
inline void CheckThread([[maybe_unused]] ThreadChecker& checker,
                        [[maybe_unused]] const char* call) {
#ifndef NDEBUG
    if (!checker.CalledOnBoundThread()) {
        ThreadContractBroken(call);
    }
#endif
}

}  // namespace lingxi

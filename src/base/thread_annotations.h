// Clang's thread-safety annotations: which mutex guards a member, which a
// function needs held. A build with clang and -Wthread-safety refuses a
// read or write of guarded state without its mutex; other compilers see
// nothing. `Mutex` and `MutexLock` are std::mutex and its lock, told to the
// analysis (the standard library's are not annotated).
#pragma once

#include <mutex>

#if defined(__clang__)
#define LINGXI_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define LINGXI_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) LINGXI_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY LINGXI_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) LINGXI_THREAD_ANNOTATION(guarded_by(x))
#define PT_GUARDED_BY(x) LINGXI_THREAD_ANNOTATION(pt_guarded_by(x))
#define REQUIRES(...) LINGXI_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) LINGXI_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) LINGXI_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define EXCLUDES(...) LINGXI_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))

namespace lingxi {

class CAPABILITY("mutex") Mutex {
public:
    void Lock() ACQUIRE() { mutex_.lock(); }
    void Unlock() RELEASE() { mutex_.unlock(); }
    // For a condition variable that waits on it (std::condition_variable_any
    // takes any lockable).
    void lock() ACQUIRE() { mutex_.lock(); }
    void unlock() RELEASE() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

// Holds the mutex for its scope.
class SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.Lock(); }
    ~MutexLock() RELEASE() { mutex_.Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& mutex_;
};

}  // namespace lingxi

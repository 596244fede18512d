// A clock that reads the virtual event loop's time, and a workstation that
// can be locked and remembers whether it was asked to stay awake.
#pragma once

#include <vector>

#include "fakes/virtual_event_loop.h"
#include "ports/clock.h"
#include "ports/workstation.h"

namespace lingxi::fakes {

// Milliseconds since the loop began, from 1000 on; the local time is
// 2026-12-13 08:00:00.000 at the loop's start.
class LoopClock : public Clock {
public:
    explicit LoopClock(const VirtualEventLoop& loop) : loop_(loop) {}

    std::uint64_t Milliseconds() override {
        return kStart + static_cast<std::uint64_t>(loop_.Now());
    }
    LocalTime Local() override {
        std::int64_t ms = loop_.Now();
        std::int64_t seconds = ms / 1000;
        return {2026,
                12,
                13,
                static_cast<int>(8 + seconds / 3600),
                static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60),
                static_cast<int>(ms % 1000)};
    }

private:
    static constexpr std::uint64_t kStart = 1000;
    const VirtualEventLoop& loop_;
};

class FakeWorkstation : public Workstation {
public:
    bool locked = false;
    bool awake = false;
    std::vector<bool> awakeRequests;  // every KeepAwake, in order

    void KeepAwake(bool on) override {
        awake = on;
        awakeRequests.push_back(on);
    }
    bool InputReachesUser() override { return !locked; }
};

}  // namespace lingxi::fakes

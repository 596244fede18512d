// The cost of the low-level hooks' work per event: it runs on every mouse
// move and key of the whole desktop, so it must stay far below 1 µs. Also
// the poll-side judgement of which edges are the user's.
#include <benchmark/benchmark.h>

#include "fakes/recording_desktop.h"
#include "origin/edge_origin.h"
#include "origin/input_origin.h"

namespace lingxi {
namespace {

constexpr std::uint32_t kMouseMove = 0x0200;
constexpr std::uint32_t kLeftDown = 0x0201;

struct Hooked {
    fakes::RecordingDesktop desktop;
    SyntheticInput synthetic{desktop};
    int failSafes = 0;
    InputOrigin origin{synthetic, [this] { ++failSafes; }};
};

// The user moving the mouse about the screen: the common event.
void BM_HookMouseMove(benchmark::State& state) {
    Hooked hooked;
    std::int32_t x = 0;
    for (auto _ : state) {
        x = (x + 7) & 1023;
        hooked.origin.OnMouse({kMouseMove, {x + 1, 500}, 0});
    }
    benchmark::DoNotOptimize(hooked.failSafes);
}
BENCHMARK(BM_HookMouseMove);

// A move right after the program set the pointer: the echo is taken.
void BM_HookMouseMoveAfterSetCursorPos(benchmark::State& state) {
    Hooked hooked;
    for (auto _ : state) {
        hooked.synthetic.MovingCursorTo({300, 200});
        hooked.origin.OnMouse({kMouseMove, {300, 200}, 0});
    }
    benchmark::DoNotOptimize(hooked.failSafes);
}
BENCHMARK(BM_HookMouseMoveAfterSetCursorPos);

void BM_HookMouseButton(benchmark::State& state) {
    Hooked hooked;
    for (auto _ : state) {
        hooked.origin.OnMouse({kLeftDown, {5, 5}, kOwnInputTag});
    }
}
BENCHMARK(BM_HookMouseButton);

void BM_HookKey(benchmark::State& state) {
    Hooked hooked;
    for (auto _ : state) {
        hooked.origin.OnKey({0x41, 0x1E, false, false, 0, 0x1E});
    }
}
BENCHMARK(BM_HookKey);

// What each poll adds: reading the counts of every code.
void BM_JudgePollDone(benchmark::State& state) {
    Hooked hooked;
    HookedEdgeJudge judge(hooked.origin);
    for (auto _ : state) {
        judge.PollDone();
    }
}
BENCHMARK(BM_JudgePollDone);

}  // namespace
}  // namespace lingxi

// The cost of one poll of the input device's edge detector: reading the
// keyboard and the mouse and comparing every code, with nothing changed
// (the common case) and with a key going down and up at every poll.
#include <benchmark/benchmark.h>

#include "fakes/scripted_input_devices.h"
#include "fakes/virtual_event_loop.h"
#include "triggers/input_device.h"

namespace lingxi {
namespace {

// Polls a device that observes the keyboard and the mouse; `changeKey`
// toggles the A key before every poll.
void Poll(benchmark::State& state, bool changeKey) {
    fakes::VirtualEventLoop loop;
    fakes::FakeTimer timer(loop);
    fakes::ScriptedInputDevices system;
    InputDevice device(system, timer);
    int events = 0;
    device.onKey = [&](int, KeyState) { ++events; };
    device.Initialise(0);
    bool down = false;
    for (auto _ : state) {
        if (changeKey) {
            down = !down;
            system.SetKey(0x1E, down);
        }
        device.Tick();
    }
    benchmark::DoNotOptimize(events);
}

void BM_PollWithoutChanges(benchmark::State& state) {
    Poll(state, false);
}
BENCHMARK(BM_PollWithoutChanges);

void BM_PollWithAKeyChanging(benchmark::State& state) {
    Poll(state, true);
}
BENCHMARK(BM_PollWithAKeyChanging);

}  // namespace
}  // namespace lingxi

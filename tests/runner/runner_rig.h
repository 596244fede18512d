// The parts of a run, wired together: the runner over in-memory controls, a
// recording desktop and a virtual clock whose ticks run the run. The unit
// tests' fixture and the step fuzzer are built on it.
#pragma once

#include <array>

#include "fakes/fake_controls.h"
#include "fakes/fake_session.h"
#include "fakes/fake_top_windows.h"
#include "fakes/memory_files.h"
#include "fakes/recording_desktop.h"
#include "fakes/scripted_dialogs.h"
#include "fakes/virtual_event_loop.h"
#include "runner/runner.h"
#include "scripts/script_list.h"
#include "settings/settings_file.h"
#include "settings/settings_texts.h"

namespace lingxi {

struct RunnerRig {
    RunnerRig() {
        runTimer.onTick = [this] { runner.RunTick(); };
        for (std::size_t i = 0; i < sideTimers.size(); ++i) {
            sideTimers[i]->onTick = [this, i] { runner.SideTick(static_cast<int>(i)); };
        }
    }

    StepLanguage language = StepLanguage::Load();
    fakes::VirtualEventLoop loop;
    fakes::FakeTimer runTimer{loop};
    // The spare timers of the runs beside the shown one.
    fakes::FakeTimer sideTimer0{loop};
    fakes::FakeTimer sideTimer1{loop};
    fakes::FakeTimer sideTimer2{loop};
    std::array<fakes::FakeTimer*, 3> sideTimers{&sideTimer0, &sideTimer1, &sideTimer2};
    fakes::FakeWindow window;
    fakes::FakeListBox names;
    fakes::FakeListBox steps;
    fakes::FakeCheckBox runBox;
    fakes::FakeCheckBox delayBox;
    fakes::ScriptedDialogs dialogs;
    fakes::RecordingDesktop desktop;
    std::vector<std::string> timedCalls;
    RandomGenerator random;
    fakes::MemoryFiles files;
    // The scripts that the continue step finds, kept as the library keeps
    // them.
    SettingsFile settings{files, u"C:\\run\\settings.ini"};
    ScriptStore store{settings, SettingsTexts::Load().scriptsKey};
    ScreenGrabber grabber{desktop, loop};
    MouseActions mouse{desktop, loop};
    KeyboardActions keyboard{desktop, loop};
    CheckWorker worker{loop};
    fakes::LoopClock clock{loop};
    fakes::FakeWorkstation workstation;
    fakes::FakeTopWindows topWindows;
    RunRecord record{files, clock, u"C:\\run"};
    // How often the run switched the coordinate display off.
    int coordinatesSwitchedOff = 0;
    Runner runner{RunControls{window,
                              names,
                              steps,
                              runTimer,
                              runBox,
                              delayBox,
                              {sideTimers.begin(), sideTimers.end()}},
                  RunServices{dialogs, random, [this] { LoadSelectedScript(store, names, steps); },
                              [this] { ++coordinatesSwitchedOff; },
                              StepServices{desktop, random, mouse, keyboard, grabber, files, files,
                                           u"C:\\run\\pictures", workstation, topWindows, loop},
                              worker, clock, workstation, record,
                              [this](int place) {
                                  return store.IsStored(place) ? &store.At(place).lines : nullptr;
                              }},
                  language};
};

}  // namespace lingxi

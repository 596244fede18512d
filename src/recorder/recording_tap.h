// Sits between the hooks and the input origin: every event goes on to the
// origin, and while a recording is on, the user's own clicks and keys that
// are aimed at other programs' windows are kept for the recorder. Nothing is
// kept outside a recording, and Stop hands over and forgets what was kept.
//
// The hooks thread calls OnMouse and OnKey; the GUI thread Start and Stop.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "ports/input_hooks.h"
#include "recorder/recorder.h"

namespace lingxi {

class RecordingTap : public HookSink {
public:
    explicit RecordingTap(HookSink& next) : next_(next) {}

    void OnMouse(const HookedMouseEvent& event) override;
    void OnKey(const HookedKeyEvent& event) override;

    void Start();
    std::vector<RecordedEvent> Stop();

private:
    void Keep(const RecordedEvent& event);

    HookSink& next_;
    std::atomic<bool> recording_{false};
    std::mutex mutex_;
    std::vector<RecordedEvent> events_;
};

}  // namespace lingxi

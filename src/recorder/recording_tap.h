// Listens to the input origin: while a recording is on, keeps the user's own
// clicks and keys that are aimed at other programs' windows for the
// recorder. Nothing is kept outside a recording, and Stop hands over and
// forgets what was kept.
//
// The hooks thread calls OnUserButton and OnUserKey; the GUI thread Start
// and Stop.
#pragma once

#include <atomic>
#include <vector>

#include "base/thread_annotations.h"
#include "origin/input_origin.h"
#include "recorder/recorder.h"

namespace lingxi {

class RecordingTap : public UserInputListener {
public:
    void OnUserButton(const UserButtonEvent& event) override;
    void OnUserKey(const UserKeyEvent& event) override;

    void Start();
    std::vector<RecordedEvent> Stop();

private:
    void Keep(const RecordedEvent& event);

    std::atomic<bool> recording_{false};
    Mutex mutex_;
    std::vector<RecordedEvent> events_ GUARDED_BY(mutex_);
};

}  // namespace lingxi

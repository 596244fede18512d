#include "recorder/recording_tap.h"

namespace lingxi {

// A press on the program's own window (the click that ends the recording,
// say) is no part of the script; a release passes, so that a press
// elsewhere still ends.
void RecordingTap::OnUserButton(const UserButtonEvent& event) {
    if (!recording_.load(std::memory_order_relaxed) || (event.down && event.toOwnWindow)) {
        return;
    }
    Keep({event.down ? RecordedKind::ButtonDown : RecordedKind::ButtonUp, event.button, event.point,
          0, event.time});
}

void RecordingTap::OnUserKey(const UserKeyEvent& event) {
    if (!recording_.load(std::memory_order_relaxed) || (!event.up && event.toOwnWindow)) {
        return;
    }
    Keep({event.up ? RecordedKind::KeyUp : RecordedKind::KeyDown,
          MouseButton::Left,
          {},
          event.virtualKey,
          event.time,
          event.character});
}

void RecordingTap::Keep(const RecordedEvent& event) {
    MutexLock lock(mutex_);
    events_.push_back(event);
}

void RecordingTap::Start() {
    MutexLock lock(mutex_);
    events_.clear();
    recording_ = true;
}

std::vector<RecordedEvent> RecordingTap::Stop() {
    recording_ = false;
    MutexLock lock(mutex_);
    std::vector<RecordedEvent> events;
    events.swap(events_);
    return events;
}

}  // namespace lingxi

#include "recorder/recording_tap.h"

#include "origin/mouse_messages.h"
#include "origin/synthetic_input.h"

namespace lingxi {

void RecordingTap::OnMouse(const HookedMouseEvent& event) {
    next_.OnMouse(event);
    if (!recording_.load(std::memory_order_relaxed) || event.extraInfo == kOwnInputTag) {
        return;
    }
    std::optional<MouseButtonMessage> button = ButtonOfMouseMessage(event.message);
    // A press on the program's own window (the click that ends the
    // recording, say) is no part of the script; a release passes, so that a
    // press elsewhere still ends.
    if (button && !(button->down && event.toOwnWindow)) {
        Keep({button->down ? RecordedKind::ButtonDown : RecordedKind::ButtonUp, button->button,
              event.point, 0, event.time});
    }
}

void RecordingTap::OnKey(const HookedKeyEvent& event) {
    next_.OnKey(event);
    if (!recording_.load(std::memory_order_relaxed) || event.extraInfo == kOwnInputTag ||
        (!event.up && event.toOwnWindow)) {
        return;
    }
    Keep({event.up ? RecordedKind::KeyUp : RecordedKind::KeyDown,
          0,
          {},
          event.virtualKey,
          event.time});
}

void RecordingTap::Keep(const RecordedEvent& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
}

void RecordingTap::Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
    recording_ = true;
}

std::vector<RecordedEvent> RecordingTap::Stop() {
    recording_ = false;
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedEvent> events;
    events.swap(events_);
    return events;
}

}  // namespace lingxi

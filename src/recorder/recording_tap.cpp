#include "recorder/recording_tap.h"

#include "input/synthetic_input.h"

namespace lingxi {
namespace {

struct ButtonMessage {
    std::uint32_t message;
    int button;
    bool down;
};

constexpr ButtonMessage kButtonMessages[] = {
    {0x0201, 0, true},  {0x0202, 0, false}, {0x0204, 1, true},
    {0x0205, 1, false}, {0x0207, 2, true},  {0x0208, 2, false},
};

}  // namespace

void RecordingTap::OnMouse(const HookedMouseEvent& event) {
    next_.OnMouse(event);
    if (!recording_.load(std::memory_order_relaxed) || event.extraInfo == kOwnInputTag) {
        return;
    }
    for (const ButtonMessage& button : kButtonMessages) {
        // A press on the program's own window (the click that ends the
        // recording, say) is no part of the script; a release passes, so
        // that a press elsewhere still ends.
        if (button.message == event.message && !(button.down && event.toOwnWindow)) {
            Keep({button.down ? RecordedKind::ButtonDown : RecordedKind::ButtonUp, button.button,
                  event.point, 0, event.time});
        }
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

/*
 * Polls the keyboard and mouse through InputDevices on each Tick. Poll folds each read into
 * current_ with NextKeyState, then Report raises onMouseButton or onKey for every code whose state
 * differs from reported_. An origin judge may hold an edge back in waiting_, to be raised first at
 * the next tick. Each device has three flags: opened at Initialise, wanted by SelectDevices, and
 * observed while acquired; a wanted device that is not observed is acquired again at each poll.
 */
#include "triggers/input_device.h"

#include "origin/device_key_codes.h"

namespace lingxi {
namespace {
constexpr int kAcquireTries = 50;
constexpr std::uint8_t kDownBit = 0x80;
}  // namespace

// A code seen down is Pressed at the first poll and Held after; seen up, it is Released once and
// then Up. Down, down, up, up gives Pressed, Held, Released, Up.
KeyState NextKeyState(KeyState current, bool down) {
    if (down) {
        return current == Pressed || current == Held ? Held : Pressed;
    }
    return current == Pressed || current == Held ? Released : Up;
}

InputDevice::InputDevice(InputDevices& devices, Timer& pollTimer)
    : devices_(devices), pollTimer_(pollTimer) {}

InputDevice::~InputDevice() {
    *alive_ = false;
    pollTimer_.SetPeriod(0);
    if (keyboardObserved_) {
        devices_.UnacquireKeyboard();
    }
    if (mouseObserved_) {
        devices_.UnacquireMouse();
    }
}

bool InputDevice::Acquire(bool keyboard) {
    // Tries back to back, with no wait between, up to kAcquireTries times.
    for (int attempt = 0; attempt < kAcquireTries; ++attempt) {
        if (keyboard ? devices_.AcquireKeyboard() : devices_.AcquireMouse()) {
            return true;
        }
    }
    return false;
}

void InputDevice::ForgetKeys() {
    // Resets only the key codes in current_, not reported_: a key last reported as anything but Up
    // gets an Up edge at the next Report.
    for (int code = kLowestKeyCode; code <= kHighestKeyCode; ++code) {
        current_[code] = Up;
    }
}

// The window argument is not used. After the first success, later calls return true at once; the
// wanted devices start as every opened one.
bool InputDevice::Initialise(std::uintptr_t) {
    if (created_) {
        return true;
    }
    created_ = devices_.CreateDirectInput();
    if (!created_) {
        return false;
    }
    mouseOpen_ = devices_.OpenMouse();
    keyboardOpen_ = devices_.OpenKeyboard();
    mouseWanted_ = mouseOpen_;
    keyboardWanted_ = keyboardOpen_;
    mouseObserved_ = mouseOpen_ && Acquire(false);
    keyboardObserved_ = keyboardOpen_ && Acquire(true);
    if (keyboardObserved_) {
        ForgetKeys();
    }
    // True when at least one device could be acquired.
    return mouseObserved_ || keyboardObserved_;
}

// joystick is ignored and the result is always true. A chosen device that could not be acquired
// stays wanted, so RetryLostDevices tries it at each poll.
bool InputDevice::SelectDevices(bool mouse, bool keyboard, bool) {
    mouseWanted_ = mouseOpen_ && mouse;
    keyboardWanted_ = keyboardOpen_ && keyboard;
    if (mouseOpen_) {
        if (mouse) {
            mouseObserved_ = Acquire(false);
        } else {
            devices_.UnacquireMouse();
            mouseObserved_ = false;
        }
    }
    if (keyboardOpen_) {
        if (keyboard) {
            keyboardObserved_ = Acquire(true);
        } else {
            devices_.UnacquireKeyboard();
            keyboardObserved_ = false;
        }
        // After a failed acquire the key states are kept; they are reset when a later retry
        // succeeds.
        if (!keyboard || keyboardObserved_) {
            ForgetKeys();
        }
    }
    return true;
}

bool InputDevice::SetPollInterval(int milliseconds) {
    // The timer is stopped first, so any nonzero period starts afresh and 0 leaves it stopped.
    pollTimer_.SetPeriod(0);
    if (milliseconds != 0) {
        pollTimer_.SetPeriod(milliseconds);
    }
    return true;
}

void InputDevice::Tick() {
    Poll();
    if (judge_ != nullptr) {
        judge_->PollDone();
    }
    // Edges held back at the last poll are raised before this poll's new ones. If a handler
    // destroyed the instance, Report is skipped, because the members are gone.
    if (ReportWaitingEdges()) {
        Report();
    }
}

// A device lost for good (the screen was locked, say) would leave its
// trigger dead until the user chose it again: one cheap try per poll brings
// it back as soon as the system lets it.
void InputDevice::RetryLostDevices() {
    if (keyboardWanted_ && !keyboardObserved_) {
        keyboardObserved_ = devices_.AcquireKeyboard();
        if (keyboardObserved_) {
            ForgetKeys();
        }
    }
    if (mouseWanted_ && !mouseObserved_) {
        mouseObserved_ = devices_.AcquireMouse();
    }
}

void InputDevice::Poll() {
    RetryLostDevices();
    if (keyboardObserved_) {
        KeyboardState keys{};
        // A failed read re-acquires and ends this poll, so the mouse is not read this tick either;
        // the keys are reset if the keyboard comes back.
        if (!devices_.ReadKeyboard(keys)) {
            keyboardObserved_ = Acquire(true);
            if (keyboardObserved_) {
                ForgetKeys();
            }
            return;
        }
        for (int scan = 0; scan < 256; ++scan) {
            // Scan codes that map to code 0 are skipped.
            if (int code = DeviceKeyCodeOfScanCode(static_cast<std::uint8_t>(scan))) {
                current_[code] = NextKeyState(current_[code], (keys[scan] & kDownBit) != 0);
            }
        }
    }
    if (mouseObserved_) {
        MouseButtons buttons{};
        if (!devices_.ReadMouse(buttons)) {
            mouseObserved_ = Acquire(false);
            return;
        }
        for (int button = 0; button < 3; ++button) {
            // Buttons 0 to 2 become kMouseLeftCode onward, which Report walks up to
            // kMouseMiddleCode.
            int code = kMouseLeftCode + button;
            current_[code] = NextKeyState(current_[code], (buttons[button] & kDownBit) != 0);
        }
    }
}

bool InputDevice::Raise(Edge edge, bool lastLook) {
    // Only Pressed and Released are judged; Held and Up always count as the user's.
    bool judged = judge_ != nullptr && (edge.state == Pressed || edge.state == Released);
    EdgeOrigin origin = judged ? judge_->Judge(edge.code, edge.state, lastLook) : EdgeOrigin::User;
    if (origin == EdgeOrigin::NotYetKnown) {
        // Deferred to the next tick, where ReportWaitingEdges raises it with lastLook true.
        waiting_.push_back(edge);
        return true;
    }
    // Mouse codes lie from kMouseLeftCode up; every lower code goes to onKey.
    const Handler& handler = edge.code >= kMouseLeftCode ? onMouseButton : onKey;
    if (origin == EdgeOrigin::Program || !handler) {
        return true;
    }
    // Copied before the call, because the handler may destroy this instance and the copy outlives
    // it.
    std::shared_ptr<bool> alive = alive_;
    handler(edge.code, edge.state);
    return *alive;
}

bool InputDevice::ReportWaitingEdges() {
    std::vector<Edge> waiting;
    // Swapped out first, so that edges deferred again during the loop go into a fresh waiting_.
    waiting.swap(waiting_);
    for (const Edge& edge : waiting) {
        if (!Raise(edge, true)) {
            return false;
        }
    }
    return true;
}

void InputDevice::Report() {
    auto report = [this](int code) {
        if (current_[code] == reported_[code]) {
            return true;
        }
        // Marked as reported before raising, so an edge dropped as the program's is not raised
        // again at the next tick.
        reported_[code] = current_[code];
        return Raise({code, current_[code]}, false);
    };
    for (int code = kMouseLeftCode; code <= kMouseMiddleCode; ++code) {
        if (!report(code)) {
            return;
        }
    }
    for (int code = kLowestKeyCode; code <= kHighestKeyCode; ++code) {
        if (!report(code)) {
            return;
        }
    }
}

}  // namespace lingxi

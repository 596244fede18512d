// The polled input device: on every tick of its poll timer it reads the
// system keyboard and mouse and reports each change of a key or button as
// an edge event (Pressed, Held, Released, Up), mouse buttons first, then
// keys in ascending code order.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "origin/device_key_codes.h"
#include "origin/edge_origin.h"
#include "ports/controls.h"
#include "ports/input_devices.h"
#include "triggers/trigger_device.h"

namespace lingxi {

// The state a code takes at a poll that sees it down or up.
KeyState NextKeyState(KeyState current, bool down);

class InputDevice : public TriggerDevice {
public:
    using Handler = std::function<void(int code, KeyState state)>;

    InputDevice(InputDevices& devices, Timer& pollTimer);
    ~InputDevice() override;

    // Opens and observes the mouse and the keyboard, once per instance.
    bool Initialise(std::uintptr_t window) override;
    // Acquires (up to 50 tries) or releases each device; a keyboard that is
    // acquired or released starts again from every key Up. A chosen device
    // that could not be acquired is tried again once at every later poll.
    bool SelectDevices(bool mouse, bool keyboard, bool joystick) override;
    // Restarts polling with the period; 0 stops it.
    bool SetPollInterval(int milliseconds) override;

    // One tick of the poll timer: read, then report the differences.
    void Tick();

    // With a judge, only the user's presses and releases are reported; the
    // program's own are dropped, and one whose origin is not yet known is
    // reported, or dropped, at the next poll.
    void SetOriginJudge(EdgeOriginJudge* judge) { judge_ = judge; }

    Handler onKey;          // KeyEvent
    Handler onMouseButton;  // MouseButtonEvent

private:
    static constexpr int kCodes = kDeviceCodeCount;
    struct Edge {
        int code;
        KeyState state;
    };

    bool Acquire(bool keyboard);
    void ForgetKeys();
    void RetryLostDevices();
    void Poll();
    // Raises the event unless the judge finds it the program's; false when
    // the handler has closed the window that holds the device.
    bool Raise(Edge edge, bool lastLook);
    bool ReportWaitingEdges();
    void Report();

    InputDevices& devices_;
    Timer& pollTimer_;
    bool created_ = false;
    bool keyboardOpen_ = false;
    bool mouseOpen_ = false;
    bool keyboardWanted_ = false;
    bool mouseWanted_ = false;
    bool keyboardObserved_ = false;
    bool mouseObserved_ = false;
    EdgeOriginJudge* judge_ = nullptr;
    std::vector<Edge> waiting_;
    std::array<KeyState, kCodes> current_{};
    std::array<KeyState, kCodes> reported_{};
    // Cleared when the instance goes, so that a tick whose handler closed
    // the window that held it stops at once.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lingxi

#include "win32/win32_direct_input.h"

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

#include "win32/scoped_com_pointer.h"

namespace lingxi::win32 {
namespace {

using CreateFunction = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);
CreateFunction directInput8Create = nullptr;

using Device = ScopedComPointer<IDirectInputDevice8W>;

// Creates the device in the standard data format; `opened` keeps it only
// when both succeed, so that a device without its format is never read.
bool Open(IDirectInput8W& input, REFGUID guid, const DIDATAFORMAT& format, Device& opened) {
    Device device;
    if (FAILED(input.CreateDevice(guid, device.Receive(), nullptr)) ||
        FAILED(device->SetDataFormat(&format))) {
        return false;
    }
    // Non-exclusive and in the background: every window's input is seen and
    // none is taken away from other programs.
    device->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    opened = std::move(device);
    return true;
}

}  // namespace

// Declared in the order of creation: the devices are released before the
// DirectInput object that made them.
struct Win32DirectInput::Devices {
    ScopedComPointer<IDirectInput8W> input;
    Device keyboard;
    Device mouse;

    Devices() = default;
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;
    ~Devices() {
        for (Device* device : {&keyboard, &mouse}) {
            if (*device) {
                (*device)->Unacquire();
            }
        }
    }
};

bool LoadDirectInput() {
    HMODULE library = LoadLibraryW(L"dinput8.dll");
    if (library == nullptr) {
        return false;
    }
    // Through void*: FARPROC and the real signature do not convert directly.
    directInput8Create = reinterpret_cast<CreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "DirectInput8Create")));
    return directInput8Create != nullptr;
}

Win32DirectInput::Win32DirectInput() = default;
Win32DirectInput::~Win32DirectInput() = default;

bool Win32DirectInput::CreateDirectInput() {
    if (devices_ != nullptr) {
        return true;
    }
    if (directInput8Create == nullptr) {
        return false;
    }
    auto devices = std::make_unique<Devices>();
    if (FAILED(directInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION,
                                  IID_IDirectInput8W, devices->input.ReceiveAsVoid(), nullptr))) {
        return false;
    }
    devices_ = std::move(devices);
    return true;
}

bool Win32DirectInput::OpenKeyboard() {
    return devices_ != nullptr &&
           Open(*devices_->input.Get(), GUID_SysKeyboard, c_dfDIKeyboard, devices_->keyboard);
}

bool Win32DirectInput::OpenMouse() {
    return devices_ != nullptr &&
           Open(*devices_->input.Get(), GUID_SysMouse, c_dfDIMouse, devices_->mouse);
}

bool Win32DirectInput::AcquireKeyboard() {
    return devices_ != nullptr && devices_->keyboard && SUCCEEDED(devices_->keyboard->Acquire());
}

void Win32DirectInput::UnacquireKeyboard() {
    if (devices_ != nullptr && devices_->keyboard) {
        devices_->keyboard->Unacquire();
    }
}

bool Win32DirectInput::AcquireMouse() {
    return devices_ != nullptr && devices_->mouse && SUCCEEDED(devices_->mouse->Acquire());
}

void Win32DirectInput::UnacquireMouse() {
    if (devices_ != nullptr && devices_->mouse) {
        devices_->mouse->Unacquire();
    }
}

bool Win32DirectInput::ReadKeyboard(KeyboardState& state) {
    return devices_ != nullptr && devices_->keyboard &&
           SUCCEEDED(devices_->keyboard->GetDeviceState(sizeof state, state.data()));
}

bool Win32DirectInput::ReadMouse(MouseButtons& buttons) {
    DIMOUSESTATE mouse = {};
    if (devices_ == nullptr || !devices_->mouse ||
        FAILED(devices_->mouse->GetDeviceState(sizeof mouse, &mouse))) {
        return false;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = mouse.rgbButtons[i];
    }
    return true;
}

}  // namespace lingxi::win32

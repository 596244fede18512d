#include "win32/win32_direct_input.h"

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

namespace lingxi::win32 {
namespace {

using CreateFunction = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);
CreateFunction directInput8Create = nullptr;

template <typename Interface>
void Release(Interface*& pointer) {
    if (pointer != nullptr) {
        pointer->Release();
        pointer = nullptr;
    }
}

bool Open(IDirectInput8W* input, REFGUID device, const DIDATAFORMAT& format,
          IDirectInputDevice8W** opened) {
    if (input == nullptr || FAILED(input->CreateDevice(device, opened, nullptr))) {
        return false;
    }
    if (FAILED((*opened)->SetDataFormat(&format))) {
        Release(*opened);
        return false;
    }
    // Non-exclusive and in the background: every window's input is seen and
    // none is taken away from other programs.
    (*opened)->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    return true;
}

}  // namespace

struct Win32DirectInput::Devices {
    IDirectInput8W* input = nullptr;
    IDirectInputDevice8W* keyboard = nullptr;
    IDirectInputDevice8W* mouse = nullptr;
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

Win32DirectInput::~Win32DirectInput() {
    if (devices_ == nullptr) {
        return;
    }
    for (IDirectInputDevice8W* device : {devices_->keyboard, devices_->mouse}) {
        if (device != nullptr) {
            device->Unacquire();
        }
    }
    Release(devices_->keyboard);
    Release(devices_->mouse);
    Release(devices_->input);
    delete devices_;
}

bool Win32DirectInput::CreateDirectInput() {
    if (devices_ != nullptr || directInput8Create == nullptr) {
        return devices_ != nullptr;
    }
    devices_ = new Devices;
    return SUCCEEDED(directInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION,
                                        IID_IDirectInput8W,
                                        reinterpret_cast<void**>(&devices_->input), nullptr));
}

bool Win32DirectInput::OpenKeyboard() {
    return devices_ != nullptr &&
           Open(devices_->input, GUID_SysKeyboard, c_dfDIKeyboard, &devices_->keyboard);
}

bool Win32DirectInput::OpenMouse() {
    return devices_ != nullptr &&
           Open(devices_->input, GUID_SysMouse, c_dfDIMouse, &devices_->mouse);
}

bool Win32DirectInput::AcquireKeyboard() {
    return devices_ != nullptr && devices_->keyboard != nullptr &&
           SUCCEEDED(devices_->keyboard->Acquire());
}

void Win32DirectInput::UnacquireKeyboard() {
    if (devices_ != nullptr && devices_->keyboard != nullptr) {
        devices_->keyboard->Unacquire();
    }
}

bool Win32DirectInput::AcquireMouse() {
    return devices_ != nullptr && devices_->mouse != nullptr &&
           SUCCEEDED(devices_->mouse->Acquire());
}

void Win32DirectInput::UnacquireMouse() {
    if (devices_ != nullptr && devices_->mouse != nullptr) {
        devices_->mouse->Unacquire();
    }
}

bool Win32DirectInput::ReadKeyboard(KeyboardState& state) {
    return devices_ != nullptr && devices_->keyboard != nullptr &&
           SUCCEEDED(devices_->keyboard->GetDeviceState(sizeof state, state.data()));
}

bool Win32DirectInput::ReadMouse(MouseButtons& buttons) {
    DIMOUSESTATE mouse = {};
    if (devices_ == nullptr || devices_->mouse == nullptr ||
        FAILED(devices_->mouse->GetDeviceState(sizeof mouse, &mouse))) {
        return false;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = mouse.rgbButtons[i];
    }
    return true;
}

}  // namespace lingxi::win32

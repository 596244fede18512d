#include "win32/win32_session.h"

#include "win32/no_ansi_macros.h"

#include <cwchar>

namespace lingxi::win32 {

std::uint64_t Win32Clock::Milliseconds() {
    return GetTickCount64();
}

LocalTime Win32Clock::Local() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    return {now.wYear,   now.wMonth,  now.wDay,         now.wHour,
            now.wMinute, now.wSecond, now.wMilliseconds};
}

void Win32Workstation::KeepAwake(bool awake) {
    EXECUTION_STATE state = ES_CONTINUOUS;
    if (awake) {
        state |= ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED;
    }
    SetThreadExecutionState(state);
}

bool Win32Workstation::InputReachesUser() {
    HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    if (input == nullptr) {
        return false;
    }
    wchar_t name[64] = {};
    BOOL named = GetUserObjectInformationW(input, UOI_NAME, name, sizeof name, nullptr);
    CloseDesktop(input);
    // A name that cannot be read says nothing of a lock: input goes on.
    return !named || _wcsicmp(name, L"Default") == 0;
}

}  // namespace lingxi::win32

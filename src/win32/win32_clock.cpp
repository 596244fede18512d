/*
 * Converts the system's local time to a LocalTime, keeping only year through second.
 */
#include "win32/win32_clock.h"

#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

LocalTime Win32Clock::Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace lingxi::win32

// End-to-end test helper: holds a file open without sharing, as a virus
// scanner, a backup or a sync client may, for a while.
//
//   lingxi_holder <file> <ms> <marker>
//
// Opens <file> for reading and writing with no sharing, creates <marker>
// once the file is held, waits <ms> milliseconds and lets the file go.
// Exits 0, or 1 when the file could not be opened.
#include <windows.h>

#include <cstdlib>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        return 2;
    }
    HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    HANDLE marker = CreateFileW(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(marker);
    Sleep(static_cast<DWORD>(_wtoi(argv[2])));
    CloseHandle(file);
    return 0;
}

// Program entry: the run directory becomes the current directory, OLE and
// the common controls are initialised, the main window opens and the message
// loop runs until the program's windows are closed. The command line may ask
// for a run (/run, /exit); its exit code is the program's.
#include "win32/no_ansi_macros.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/run_directory.h"
#include "app/single_copy.h"
#include "win32/main_window.h"
#include "win32/message_pump.h"
#include "win32/wide.h"
#include "win32/win32_direct_input.h"
#include "win32/win32_files.h"

namespace {

// How long a second copy looks for the first copy's window, which may still
// be opening (its start waits for a settings file that is in use).
constexpr DWORD kFindFirstCopyMs = 10000;

// The folder that holds the program file, without a trailing backslash.
lingxi::FilePath ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return lingxi::RunDirectoryOf(lingxi::win32::PathOf(path));
}

// The arguments after the program's name.
lingxi::CommandLine ReadCommandLine() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::u16string> utf16;
    for (int i = 1; arguments != nullptr && i < count; ++i) {
        std::wstring_view argument(arguments[i]);
        utf16.emplace_back(argument.begin(), argument.end());
    }
    LocalFree(arguments);
    return lingxi::ParseCommandLine(utf16);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    lingxi::FilePath runDirectory = ProgramFolder();
    SetCurrentDirectoryW(lingxi::win32::Wide(lingxi::CurrentDirectoryFor(runDirectory)).c_str());
    OleInitialize(nullptr);
    if (!lingxi::win32::LoadDirectInput()) {
        MessageBoxW(nullptr, L"初始化DirectX运行库失败!", L"信息：", MB_OK | MB_ICONERROR);
        OleUninitialize();
        return 0;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    lingxi::CommandLine commandLine = ReadCommandLine();
    // One copy per folder on disk, whatever path reached it.
    std::uint64_t folderKey = lingxi::FolderKey(
        runDirectory,
        lingxi::win32::Win32Files().IdentityOf(lingxi::FolderToIdentify(runDirectory)));
    // The first copy in the folder holds this mutex until it ends. A later
    // copy closes its handle at once, so that the folder is free again as
    // soon as the first copy ends.
    HANDLE folderMutex = CreateMutexW(
        nullptr, FALSE, lingxi::win32::Wide(lingxi::FolderMutexName(folderKey)).c_str());
    bool otherCopy = folderMutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
    if (otherCopy) {
        CloseHandle(folderMutex);
        folderMutex = nullptr;
    }
    lingxi::CopyStart start = lingxi::DecideCopyStart(otherCopy, commandLine);
    if (start == lingxi::CopyStart::HandOver) {
        lingxi::win32::BringFolderWindowToFront(folderKey, kFindFirstCopyMs);
        OleUninitialize();
        return 0;
    }

    lingxi::win32::WindowCount windows;
    HWND mainWindow =
        lingxi::win32::OpenMainWindow(instance, runDirectory, folderKey, windows, commandLine,
                                      start == lingxi::CopyStart::WithoutSaving);
    if (mainWindow == nullptr) {
        OleUninitialize();
        return 0;
    }
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        lingxi::win32::DispatchWithDialogKeys(message);
    }
    OleUninitialize();
    if (folderMutex != nullptr) {
        CloseHandle(folderMutex);
    }
    return static_cast<int>(message.wParam);  // the exit code of WM_QUIT
}

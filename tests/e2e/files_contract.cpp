// The files rules on the Windows files: runs the cases that the unit tests
// run on the in-memory and disk files, each in a folder of its own under the
// folder given, prints each check, and exits 1 when any failed. Under Wine
// the refusals of a read-only file are left out: Wine does not make them.
//
//   lingxi_files_contract <folder>
#include <windows.h>

#include <string>

#include "contract/files_contract.h"
#include "e2e/contract_report.h"
#include "win32/wide.h"
#include "win32/win32_files.h"

namespace {

using lingxi::e2e::Check;
using lingxi::e2e::failures;
using lingxi::e2e::Print;

HANDLE held = INVALID_HANDLE_VALUE;

void MarkReadOnly(const lingxi::FilePath& path) {
    SetFileAttributesW(lingxi::win32::Wide(path).c_str(), FILE_ATTRIBUTE_READONLY);
}

// As another program that wants the file to itself: no sharing at all.
void HoldOpen(const lingxi::FilePath& path) {
    held = CreateFileW(lingxi::win32::Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(held != INVALID_HANDLE_VALUE, "the file is held (set-up)");
}

// Wine's ntdll has a function that Windows' lacks.
bool UnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

void LetGo() {
    CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        return 2;
    }
    using namespace lingxi;
    const FilePath root = win32::PathOf(argv[1]);
    win32::Win32Files files;
    // Links to a folder are made from the Linux side (test_settings_file).
    const contract::FileAids aids{MarkReadOnly, HoldOpen, LetGo, {}};
    int count = 0;
    auto fresh = [&] {
        FilePath folder = root + u"\\" + win32::PathOf(std::to_wstring(++count));
        CreateDirectoryW(win32::Wide(folder).c_str(), nullptr);
        return folder;
    };
    contract::ReadAndWriteRules(files, fresh(), Check);
    contract::OpenAndReadAllRules(files, fresh(), Check);
    contract::FolderRules(files, fresh(), Check);
    contract::StampAndStartRules(files, fresh(), Check);
    contract::ReplaceRules(files, fresh(), Check);
    contract::ReadOnlyRules(files, fresh(), aids, Check);
    if (UnderWine()) {
        Print("skipped under Wine: a read-only file is refused to writes, renames and removal");
    } else {
        contract::ReadOnlyRefusalRules(files, fresh(), aids, Check);
    }
    contract::HeldFileRules(files, fresh(), aids, Check);
    contract::IdentityRules(files, fresh(), aids, Check);
    return failures == 0 ? 0 : 1;
}

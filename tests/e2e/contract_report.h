// How the contract programs under Wine report: each check as a line on
// standard output, "ok: ..." or "FAILED: ...", and a count of failures for
// the exit code.
#pragma once

#include <windows.h>

#include <string>

namespace lingxi::e2e {

inline int failures = 0;

inline void Print(const std::string& line) {
    DWORD written = 0;
    std::string text = line + "\n";
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

inline void Check(bool passed, const std::string& what) {
    Print((passed ? "ok: " : "FAILED: ") + what);
    failures += passed ? 0 : 1;
}

}  // namespace lingxi::e2e

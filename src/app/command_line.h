// Runs from a shortcut or the Task Scheduler: `lingxi.exe /run <name or
// number> [/exit]` selects a stored script and starts a run as a click on
// 运行 would; with /exit the program ends when the run ends, with exit code
// 0 (passes done, or stopped), 1 (a step error, once its message is closed)
// or 2 (a command line it cannot follow, once its message is closed).
#pragma once

#include <functional>
#include <vector>

#include "base/text.h"
#include "ports/controls.h"
#include "ports/dialogs.h"
#include "runner/runner.h"

namespace lingxi {

struct CommandLine {
    bool run = false;           // /run was given
    Text script;                // its name or place in the name list, GBK
    bool exitAfterRun = false;  // /exit was given
    Text error;                 // what is wrong with it; empty when nothing is
};

// Reads the arguments after the program's name. Options are case-blind and
// start with "/" or "-". No arguments: nothing to do.
CommandLine ParseCommandLine(const std::vector<Text>& arguments);

inline constexpr int kExitAfterRun = 0;
inline constexpr int kExitAfterStepError = 1;
inline constexpr int kExitBadCommandLine = 2;

class CommandLineRun {
public:
    struct Actions {
        std::function<void()> loadSelectedScript;  // the name list's selection handler
        std::function<void()> toggleRun;           // a click on 运行
        std::function<void(int exitCode)> exitProgram;
    };

    CommandLineRun(CommandLine commandLine, ListBox& 列表框脚本名称, Dialogs& dialogs,
                   Actions actions);

    // Once the main window has opened: selects the script and starts the run,
    // or says what is wrong with the command line.
    void Start();

    // The runner's word that a run has ended.
    void OnRunEnded(RunEnd end);

private:
    // The name list's index of the script, or -1.
    int FindScript() const;
    void Refuse(const Text& message);

    CommandLine commandLine_;
    ListBox& 列表框脚本名称_;
    Dialogs& dialogs_;
    Actions actions_;
    bool started_ = false;
};

}  // namespace lingxi

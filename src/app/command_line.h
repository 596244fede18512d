// Runs from a shortcut or the Task Scheduler: `lingxi.exe /run <name or
// number> [/exit]` selects a stored script and starts a run as a click on
// 运行 would; with /exit the program ends when the run ends, with exit code
// 0 (passes done, or stopped) or 1 (a step error, once its message is
// closed). A command line that is none of the accepted forms ends the
// program with 2 once its message is closed, /exit or not: started by the
// Task Scheduler, a program left open would wait for nobody. A script that
// is not there ends it with 2 under /exit and leaves it open otherwise. A
// start that fails is written to the run record; under /exit its message
// is written there instead of shown (unattended_dialogs.h).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "base/text.h"
#include "ports/controls.h"
#include "ports/dialogs.h"
#include "runner/run_record.h"
#include "runner/runner.h"

namespace lingxi {

struct CommandLine {
    bool run = false;  // /run was given
    Text script;       // its name or place in the name list, GBK
    // The name holds characters that GBK has not (it shows with "?" for
    // them): no script can have it, whatever the names that look alike.
    bool scriptOutsideGbk = false;
    bool exitAfterRun = false;  // /exit was given
    // "/set 名称=值", each: the values the run starts with, "{逗号}"
    // "{等号}" "{竖线}" read as the characters they stand for.
    std::map<Text, Text> values;
    // /exit was among the words, taken or refused: nobody is there to read
    // a message (unattended_dialogs.h).
    bool unattended = false;
    Text error;  // what is wrong with it; empty when nothing is
};

// Reads the arguments after the program's name. The accepted forms are no
// arguments (nothing to do) and `/run <script>` with, in any order, `/exit`
// and any number of `/set 名称=值` (each name once); anything else, a word
// too many, twice the same option or a `/set` without a name, an "=" and a
// value's name that a script could use included, is refused and asks for
// nothing but its message. Options
// are case-blind and start with "/" or "-", so a word that starts with
// either is never a script's name: such a script is run by its number.
CommandLine ParseCommandLine(const std::vector<Text>& arguments);
// The same for the arguments as Windows gives them, in UTF-16.
CommandLine ParseCommandLine(const std::vector<std::u16string>& arguments);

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

    // A start that fails is written to `record`.
    CommandLineRun(CommandLine commandLine, ListBox& 列表框脚本名称, Dialogs& dialogs,
                   RunRecord& record, Actions actions);

    // Once the main window has opened: selects the script and starts the run,
    // or says what is wrong with the command line.
    void Start();

    // The runner's word that a run has ended.
    void OnRunEnded(RunEnd end);

    // The values the run starts with (/set).
    const std::map<Text, Text>& Values() const { return commandLine_.values; }
    // Whether the program ends by itself when the run ends (/exit).
    bool EndsWithTheRun() const { return commandLine_.exitAfterRun; }

private:
    // The name list's index of the script, or -1.
    int FindScript() const;
    void Refuse(const Text& message, bool exit);

    CommandLine commandLine_;
    ListBox& 列表框脚本名称_;
    Dialogs& dialogs_;
    RunRecord& record_;
    Actions actions_;
    bool started_ = false;
};

}  // namespace lingxi

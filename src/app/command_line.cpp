#include "app/command_line.h"

#include <algorithm>

#include "base/codepage.h"

namespace lingxi {
namespace {

Text Usage() {
    return Utf8ToGbk(
        "\r\n命令行: lingxi.exe /run <脚本名称或序号> [/exit]\r\n"
        "序号从1起,按脚本列表的顺序;名称须完全相同。");
}

// Whether the argument is the option `name` after "/" or "-", in any case.
bool IsOption(std::string_view argument, std::string_view name) {
    return argument.size() == name.size() + 1 && (argument[0] == '/' || argument[0] == '-') &&
           StartsWith(argument.substr(1), name, true);
}

bool AllDigits(const Text& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<Text>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
        bool run = IsOption(arguments[i], "run");
        if (run && i + 1 < arguments.size() && !arguments[i + 1].empty()) {
            line.run = true;
            line.script = arguments[++i];
        } else if (run) {
            line.error = Utf8ToGbk("命令行参数不对: /run 后面要写脚本名称或序号");
        } else if (IsOption(arguments[i], "exit")) {
            line.exitAfterRun = true;
        } else {
            line.error = Utf8ToGbk("命令行参数不对: ") + arguments[i];
        }
    }
    if (line.error.empty() && line.exitAfterRun && !line.run) {
        line.error = Utf8ToGbk("命令行参数不对: /exit 要和 /run 一起用");
    }
    if (!line.error.empty()) {
        line.error += Usage();
    }
    return line;
}

CommandLineRun::CommandLineRun(CommandLine commandLine, ListBox& 列表框脚本名称, Dialogs& dialogs,
                               Actions actions)
    : commandLine_(std::move(commandLine)),
      列表框脚本名称_(列表框脚本名称),
      dialogs_(dialogs),
      actions_(std::move(actions)) {}

int CommandLineRun::FindScript() const {
    const Text& wanted = commandLine_.script;
    if (AllDigits(wanted) && wanted.size() < 6) {
        int place = ToInteger(wanted);
        if (place >= 1 && place < 列表框脚本名称_.Count()) {
            return place;
        }
    }
    for (int index = 1; index < 列表框脚本名称_.Count(); ++index) {
        if (列表框脚本名称_.ItemText(index) == wanted) {
            return index;
        }
    }
    return -1;
}

void CommandLineRun::Refuse(const Text& message) {
    dialogs_.ShowMessage(message, MessageButtons::Ok, MessageOwner::None);
    if (commandLine_.exitAfterRun && actions_.exitProgram) {
        actions_.exitProgram(kExitBadCommandLine);
    }
}

void CommandLineRun::Start() {
    if (!commandLine_.error.empty()) {
        return Refuse(commandLine_.error);
    }
    if (!commandLine_.run) {
        return;
    }
    int index = FindScript();
    if (index < 0) {
        return Refuse(Utf8ToGbk("找不到脚本: ") + commandLine_.script + Usage());
    }
    列表框脚本名称_.Select(index);
    actions_.loadSelectedScript();
    started_ = true;
    actions_.toggleRun();
}

void CommandLineRun::OnRunEnded(RunEnd end) {
    if (!started_ || !commandLine_.exitAfterRun || !actions_.exitProgram) {
        return;
    }
    started_ = false;
    actions_.exitProgram(end == RunEnd::Failed ? kExitAfterStepError : kExitAfterRun);
}

}  // namespace lingxi

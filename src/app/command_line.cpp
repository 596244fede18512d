/*
 * Turns the program's words into a CommandLine and acts on it later. ParseCommandLine runs Check,
 * which reads the words left to right, fills the line as it goes and stops at the first wrong
 * word; a refused line keeps only its error, with the usage appended, and the unattended flag.
 * CommandLineRun::Start is where the result is acted on: it selects and loads the script through
 * the list box and the actions, then toggles the run, and OnRunEnded turns the run's end into an
 * exit code under /exit.
 */
#include "app/command_line.h"

#include <algorithm>

#include "base/codepage.h"
#include "steps/values.h"

namespace lingxi {
namespace {

// Starts with a line break, so Refuse can cut a message at its first \r\n and record the error
// without the usage.
Text Usage() {
    return Utf8ToGbk(
        "\r\n命令行: lingxi.exe /run <脚本名称或序号> [/set 变量名=值]... [/exit]\r\n"
        "序号从1起,按脚本列表的顺序;名称须完全相同。名称以/或-开头的脚本请用序号。"
        "值里的逗号、等号、竖线写成{逗号}{等号}{竖线}。");
}

bool StartsLikeAnOption(std::string_view argument) {
    return !argument.empty() && (argument[0] == '/' || argument[0] == '-');
}

// Whether the argument is the option `name` after "/" or "-", in any case.
bool IsOption(std::string_view argument, std::string_view name) {
    return argument.size() == name.size() + 1 && StartsLikeAnOption(argument) &&
           StartsWith(argument.substr(1), name, true);
}

bool AllDigits(const Text& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes "名称=值" into the line's values; what is wrong with it, or the
// empty text.
Text ReadSetting(const Text& setting, CommandLine& line) {
    // Find counts from 1, as Left and substr below show: for "x=3" it gives 2, the name is Left 1
    // byte, "x", and the value starts at byte 2, "3". A missing "=" and a leading option sign get
    // the same refusal.
    const int equals = Find(setting, "=");
    if (StartsLikeAnOption(setting) || equals < 1) {
        return Utf8ToGbk("/set 后面要写 变量名=值,而不是 ") + setting;
    }
    const Text name = Left(setting, equals - 1);
    if (!steps::IsValueName(name)) {
        return Utf8ToGbk("/set 的变量名只能由字母、汉字、数字和_组成,不能以数字开头: ") + name;
    }
    // A second /set of the same name is refused instead of overwriting the first.
    if (line.values.contains(name)) {
        return Utf8ToGbk("/set 给同一个变量设了两次: ") + name;
    }
    line.values[name] = steps::ReadLineCharacters(setting.substr(static_cast<std::size_t>(equals)));
    return {};
}

// What is wrong with the arguments, or the empty text; fills `line` as it
// reads.
Text Check(const std::vector<Text>& arguments, CommandLine& line) {
    Text wrong = Utf8ToGbk("命令行参数不对: ");
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Text& argument = arguments[i];
        // The !line.run test sends a second /run to the last branch, which refuses it; a second
        // /exit goes the same way.
        if (IsOption(argument, "run") && !line.run) {
            if (i + 1 == arguments.size() || arguments[i + 1].empty() ||
                StartsLikeAnOption(arguments[i + 1])) {
                return wrong + Utf8ToGbk("/run 后面要写脚本名称或序号");
            }
            line.run = true;
            line.script = arguments[++i];
        } else if (IsOption(argument, "exit") && !line.exitAfterRun) {
            line.exitAfterRun = true;
        } else if (IsOption(argument, "set")) {
            if (i + 1 == arguments.size()) {
                return wrong + Utf8ToGbk("/set 后面要写 变量名=值");
            }
            Text refusal = ReadSetting(arguments[++i], line);
            if (!refusal.empty()) {
                return wrong + refusal;
            }
        } else {
            return wrong + argument;
        }
    }
    if (line.exitAfterRun && !line.run) {
        return wrong + Utf8ToGbk("/exit 要和 /run 一起用");
    }
    if (!line.values.empty() && !line.run) {
        return wrong + Utf8ToGbk("/set 要和 /run 一起用");
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<Text>& arguments) {
    CommandLine line;
    Text error = Check(arguments, line);
    if (error.empty()) {
        line.unattended = line.exitAfterRun;
        return line;
    }
    // A fresh line, so nothing read before the error, neither a script nor values, reaches Start.
    CommandLine refused;
    refused.error = error + Usage();
    // Any word that is /exit, wherever it stands, makes the refusal unattended, even when the line
    // was refused before reaching it.
    refused.unattended = std::any_of(arguments.begin(), arguments.end(), [](const Text& argument) {
        return IsOption(argument, "exit");
    });
    return refused;
}

CommandLine ParseCommandLine(const std::vector<std::u16string>& arguments) {
    std::vector<Text> gbk;
    bool outsideGbk = false;
    for (const std::u16string& argument : arguments) {
        gbk.push_back(Utf16ToGbk(argument));
        // A word that changes on the round trip through GBK has characters GBK lacks; only the
        // word right after a "/run" sets the flag, and it counts only when the line's /run was
        // accepted.
        if (GbkToUtf16(gbk.back()) != argument && gbk.size() >= 2 &&
            IsOption(gbk[gbk.size() - 2], "run")) {
            outsideGbk = true;
        }
    }
    CommandLine line = ParseCommandLine(gbk);
    line.scriptOutsideGbk = line.run && outsideGbk;
    return line;
}

CommandLineRun::CommandLineRun(CommandLine commandLine, ListBox& 列表框脚本名称, Dialogs& dialogs,
                               RunRecord& record, Actions actions)
    : commandLine_(std::move(commandLine)),
      列表框脚本名称_(列表框脚本名称),
      dialogs_(dialogs),
      record_(record),
      actions_(std::move(actions)) {}

int CommandLineRun::FindScript() const {
    const Text& wanted = commandLine_.script;
    if (commandLine_.scriptOutsideGbk) {
        return -1;
    }
    // At most five digits, so ToInteger stays small; numbers equal the list index, so index 0 is
    // never chosen. A number outside the list falls through to the name search.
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

void CommandLineRun::Refuse(const Text& message, bool exit) {
    // The record's line says what was wrong, without the usage after it.
    record_.Add(Utf8ToGbk("命令行启动失败:") + message.substr(0, message.find("\r\n")));
    dialogs_.ShowMessage(message, MessageButtons::Ok, MessageOwner::None);
    if (exit && actions_.exitProgram) {
        actions_.exitProgram(kExitBadCommandLine);
    }
}

void CommandLineRun::Start() {
    if (!commandLine_.error.empty()) {
        return Refuse(commandLine_.error, true);
    }
    if (!commandLine_.run) {
        return;
    }
    int index = FindScript();
    if (index < 0) {
        // A missing script ends the program only under /exit, while a bad command line always
        // does.
        return Refuse(Utf8ToGbk("找不到脚本: ") + commandLine_.script + Usage(),
                      commandLine_.exitAfterRun);
    }
    列表框脚本名称_.Select(index);
    actions_.loadSelectedScript();
    // Set before toggleRun so that OnRunEnded, if called from within it, already answers.
    started_ = true;
    actions_.toggleRun();
}

void CommandLineRun::OnRunEnded(RunEnd end) {
    if (!started_ || !commandLine_.exitAfterRun || !actions_.exitProgram) {
        return;
    }
    // Cleared first so a second end report cannot exit again; Failed gives 1, any other end 0.
    started_ = false;
    actions_.exitProgram(end == RunEnd::Failed ? kExitAfterStepError : kExitAfterRun);
}

}  // namespace lingxi

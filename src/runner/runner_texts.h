// The runner's titles and messages, written once here as UTF-8 and
// converted to GBK at start-up, among them the messages with which a run
// refuses a line that the step language cannot read.
#pragma once

#include "base/text.h"
#include "scripts/script_reference.h"
#include "steps/step_language.h"

namespace lingxi {

struct RunnerTexts {
    Text endlessTitle;           // "无限循环中..."
    Text passesLeftTitle;        // "剩余次数:"
    Text finishedTitle;          // "脚本运行完毕"
    Text stoppedTitle;           // the program's name and credit, after a stop
    Text errorTitle;             // "脚本命令或脚本参数错误,请检查..."
    Text continueTitle;          // "继续执行脚本:"
    Text picturePrefix;          // "图片:"
    Text pictureMatched;         // "%相似 ,执行下一条脚本"
    Text pictureNotYet;          // "%相似,,继续检测..."
    Text refusedWhileRecording;  // "正在录制,请先取消勾选录制"

    Text tooFewLines;                            // "脚本内容不得少于2条,请检查"
    Text fileMissing;                            // "文件不存在,请检查路径..."
    Text scriptPosition;                         // the continue step's position message
    Text inScript, inScriptRow, inScriptRowEnd;  // "脚本“", "”第", "行:"
    Text noScriptNamed;     // a continue step's name that no script has, before the name
    Text noScriptNamedEnd;  // and after it
    Text pictureMissing;    // "对比图片不存在"
    Text pictureEmpty;      // "保存的图片为空,请重新截取图片"
    Text pictureFormat;     // "图片格式不对,请用区域截图重新截取"
    Text pictureFound;      // "找到图片:"
    Text pictureNotFound;   // "未找到图片,继续查找..."

    // A picture file refused by its name.
    Text pictureNamed;        // "图片<", then the file's name, then
    Text pictureInUseEnd;     // ">正被其他程序占用,..."
    Text pictureTooLargeEnd;  // or ">比整个屏幕还大,..."

    // The colour steps and the branches.
    Text colourPrefix;       // "颜色:", then the colour the pixel has
    Text colourMatched;      // "相同 ,执行下一条脚本"
    Text colourNotYet;       // "不同,,继续检测..."
    Text colourFound;        // "找到颜色:", then x,y
    Text colourNotFound;     // "未找到颜色,继续查找..."
    Text colourAbsentGoOn;   // "不同,执行下一条脚本", after the prefix and colour
    Text pictureAbsentGoOn;  // "未找到图片,执行下一条脚本"
    Text offDesktop;         // a point or area on no monitor

    // Runs left alone.
    Text waitedPrefix;  // "等待超过", then the limit
    Text waitedMiddle;  // "毫秒:", then the step's line
    Text screenLocked;  // "屏幕已锁定,等待解锁..."

    // Windows.
    Text windowNotFound;      // "未找到窗口,继续查找..."
    Text windowMinimised;     // "窗口已最小化,等待还原..."
    Text windowNotAnswering;  // "窗口没有响应,等待..."
    // "同时运行的脚本太多,最多9个": more runs than can go at once.
    Text tooManyRuns;
    Text tooManyRunsEnd;
    Text TooManyRuns(int most) const { return tooManyRuns + ToText(most) + tooManyRunsEnd; }
    // "3个脚本运行中": the title while runs go side by side.
    Text runsGoingEnd;  // "个脚本运行中"
    Text RunsGoing(int runs) const { return ToText(runs) + runsGoingEnd; }
    Text windowStillThere;  // "窗口仍在,继续等待..."
    Text controlNotFound;   // "未找到控件,继续查找..."
    Text controlNoAnswer;   // the control's program did not answer in time
    Text targetElevated;    // the target runs as administrator: input is dropped
    // Input held back from the program's own windows while they are there.
    Text ownWindowUnderPointer;  // a click would land on one of them
    Text ownWindowInFront;       // keys would go to one of them

    // A line refused by the step language.
    Text defaultError;    // "<脚本命令>或<参数>错误,请检查..."
    Text unknownKeyword;  // "<脚本命令>错误,请检查脚本命令或是否为英文逗号(,)"
    Text wrongCount;      // "脚本命令参数不对"
    Text regionError;     // the region click's corners
    Text colourFormat;    // a colour that is not six hexadecimal digits RRGGBB
    Text toleranceRange;  // a tolerance outside 0 to 255
    Text areaOrder;       // an area whose end is not past its start, not all four 0
    Text pictureName;     // a picture name that is no name in the picture folder
    Text valueName;       // a value's name that is not letters, digits and "_"
    Text comparison;      // not one of the six comparisons
    // Values: "变量“", the name, then what is wrong with it.
    Text valueNamed;
    Text valueMissingEnd;    // "”没有值"
    Text valueNotNumberEnd;  // "”的值不是整数:", then the value
    Text valueOverflowEnd;   // "”加上后超出范围"
    // A header line refused.
    Text randomNeedsFour;  // a random interval without both bounds
    Text randomOrder;      // a random interval whose bounds are not in order
    Text zeroPasses;  // "第一条命令或参数不对,因为运行次数为0,运行个锤子"
    Text intervalTooShort;      // an interval, or a random interval's lower bound, below 1 ms
    Text headerNumberTooLarge;  // a count or an interval past 32 bits

    // A reference or a step that names a value that has none, one that
    // holds no whole number, and a sum past 64 bits.
    Text ValueMissing(const Text& name) const { return valueNamed + name + valueMissingEnd; }
    Text ValueNotNumber(const Text& name, const Text& value) const {
        return valueNamed + name + valueNotNumberEnd + value;
    }
    Text ValueOverflow(const Text& name) const { return valueNamed + name + valueOverflowEnd; }

    // The message for a continue step's script that is not in the name list.
    Text MissingScript(const ScriptReference& script) const;
    // "脚本“乙”第3行:": where another script's line names no script; lines
    // count from 1, the header line first.
    Text MissingScriptIn(const Text& script, int row) const;
    // The messages for a picture file that another program holds, and for
    // one larger than the virtual screen.
    Text PictureInUse(const Text& name) const;
    Text PictureTooLarge(const Text& name) const;

    // The message a run shows for a refused line.
    const Text& Refusal(const StepFault& fault) const;
    const Text& Refusal(HeaderFault fault) const;
    // Every message a step line or a header line can be refused with.
    TextList Refusals() const;

    static RunnerTexts Load();
};

}  // namespace lingxi

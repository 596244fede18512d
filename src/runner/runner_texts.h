// The runner's keywords, titles and messages, written once here as UTF-8 and
// converted to GBK at start-up.
#pragma once

#include <utility>
#include <vector>

#include "base/text.h"

namespace lingxi {

enum class StepKind {
    MoveMouse,
    LeftClick,
    RightClick,
    TypeKeys,
    SpecialKey,
    SelectAll,
    Delete,
    Paste,
    Delay,
    ShowDesktop,
    DoubleClick,
    LeftRegionClick,
    RightRegionClick,
    StartProgram,
    StartWithCommandLine,
    ContinueWithScript,
    PictureCondition,
    KeyChord,
    FindAndClick,
    FindAndRightClick,
    FindAndDoubleClick,
};

struct RunnerTexts {
    // Keywords in the order they are tested.
    std::vector<std::pair<Text, StepKind>> keywords;

    Text endlessTitle;     // "无限循环中..."
    Text passesLeftTitle;  // "剩余次数:"
    Text finishedTitle;    // "脚本运行完毕"
    Text errorTitle;       // "脚本命令或脚本参数错误,请检查..."
    Text continueTitle;    // "继续执行脚本:"
    Text picturePrefix;    // "图片:"
    Text pictureMatched;   // "%相似 ,执行下一条脚本"
    Text pictureNotYet;    // "%相似,,继续检测..."

    Text tooFewLines;      // "脚本内容不得少于2条,请检查"
    Text randomNeedsFour;  // the random-interval field count message
    Text randomOrder;      // the random-interval order message
    Text zeroPasses;      // "第一条命令或参数不对,因为运行次数为0,运行个锤子"
    Text defaultError;    // "<脚本命令>或<参数>错误,请检查..."
    Text unknownKeyword;  // "<脚本命令>错误,请检查脚本命令或是否为英文逗号(,)"
    Text wrongCount;      // "脚本命令参数不对"
    Text regionError;     // the region-click message
    Text fileMissing;     // "文件不存在,请检查路径..."
    Text scriptPosition;  // the continue step's position message
    Text pictureMissing;  // "对比图片不存在"
    Text pictureEmpty;    // "保存的图片为空,请重新截取图片"
    Text pictureFormat;   // "图片格式不对,请用区域截图重新截取"
    Text pictureFound;    // "找到图片:"
    Text pictureNotFound;  // "未找到图片,继续查找..."

    static RunnerTexts Load();

    // The keyword of a kind of step, for code that writes step lines.
    const Text& KeywordOf(StepKind kind) const;
};

}  // namespace lingxi

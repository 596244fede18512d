// The lines of the run record (run_record.h): what happened in a run, in
// words, with the script, the place or the line it concerns.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "base/text.h"

namespace lingxi {

// Who started or stopped a run.
enum class RunCause {
    Box,          // 选择框运行
    Trigger,      // the hotkey or mouse button
    CommandLine,  // /run
    Corner,       // the fail-safe corner (stops only)
    Close,        // the window closed (stops only)
    Restore,      // a backup is made the settings file (stops only)
    HandOver,     // another script's step continued with this one
    Alongside,    // another run's step started this one beside it
};

class RunEvents {
public:
    static RunEvents Load();

    // "开始运行脚本2<名字>,由运行框启动"
    Text Started(std::int32_t script, const Text& name, RunCause cause) const;
    // "运行2:": what starts each line of a run while others go beside it;
    // the run the window shows is 1.
    Text RunLabel(int number) const { return run_ + ToText(number) + ":"; }
    // "脚本2<名字>第3遍完成"
    Text PassDone(std::int32_t script, const Text& name, std::int64_t pass) const;
    // "继续执行脚本3<名字>"
    Text HandedOver(std::int32_t script, const Text& name) const;
    // "找到图片<a.bmp>:100,200"
    Text PictureFound(const Text& file, Point at) const;
    // "图片<a.bmp>相同:85%相似"
    Text PictureAlike(const Text& file, int percent) const;
    // "找到颜色<FF0000>:100,200"
    Text ColourFound(std::uint32_t colour, Point at) const;
    // "第5行出错:<line>:<message>", for the line at row 4: lines count from
    // 1, the header line first, as the step list shows them.
    Text StepError(int row, const Text& line, const Text& message) const;
    // "运行结束:完成", ":取消勾选运行", ":热键停止", ...
    Text Finished() const { return end_ + finished_; }
    Text Stopped(RunCause cause) const;
    Text Failed() const { return end_ + failed_; }

private:
    Text started_, startedBy_, startedByBox_, startedByTrigger_, startedByCommandLine_,
        startedAlongside_, run_;
    Text script_, pass_, passDone_;
    Text handedOver_;
    Text pictureFound_, picture_, pictureAlike_, percentAlike_, colourFound_;
    Text errorAtRow_, errorRowEnd_;
    Text end_, finished_, failed_, stoppedByBox_, stoppedByTrigger_, stoppedByCorner_,
        stoppedByClose_, stoppedByRestore_;
};

}  // namespace lingxi

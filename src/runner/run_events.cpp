/*
 * Builds the run record's event lines: Load converts each fixed phrase from UTF-8 to GBK once, and
 * each event method joins the phrases that fit it with the numbers, names, colours and points it
 * is given, putting names between angle brackets and points after a colon.
 */
#include "runner/run_events.h"

#include "base/codepage.h"
#include "steps/step_language.h"

namespace lingxi {
namespace {
// Built by appending: GCC 12 warns falsely of overlapping copies in
// `"<" + text`.
Text Bracketed(const Text& text) {
    // Example: "a.bmp" becomes "<a.bmp>".
    Text out(1, '<');
    out += text;
    out += '>';
    return out;
}
Text At(Point at) {
    // Example: the point (100, 200) becomes ":100,200", x first.
    Text out(1, ':');
    out += ToText(at.x);
    out += ',';
    out += ToText(at.y);
    return out;
}
}  // namespace

RunEvents RunEvents::Load() {
    // Each phrase is converted here once, so the event methods below only join texts that are
    // already GBK.
    auto gbk = [](const char* utf8) { return Utf8ToGbk(utf8); };
    RunEvents e;
    e.started_ = gbk("开始运行脚本");
    e.startedBy_ = gbk(",由");
    e.startedByBox_ = gbk("运行框启动");
    e.startedByTrigger_ = gbk("热键启动");
    e.startedByCommandLine_ = gbk("命令行启动");
    e.startedAlongside_ = gbk("同时运行脚本启动");
    e.run_ = gbk("运行");
    e.script_ = gbk("脚本");
    e.pass_ = gbk("第");
    e.passDone_ = gbk("遍完成");
    e.handedOver_ = gbk("继续执行脚本");
    e.pictureFound_ = gbk("找到图片");
    e.picture_ = gbk("图片");
    e.pictureAlike_ = gbk("相同:");
    e.percentAlike_ = gbk("%相似");
    e.colourFound_ = gbk("找到颜色");
    // errorAtRow_ and pass_ are loaded from the same phrase but are separate fields.
    e.errorAtRow_ = gbk("第");
    e.errorRowEnd_ = gbk("行出错:");
    e.end_ = gbk("运行结束:");
    e.finished_ = gbk("完成");
    e.failed_ = gbk("出错");
    e.stoppedByBox_ = gbk("取消勾选运行");
    e.stoppedByTrigger_ = gbk("热键停止");
    e.stoppedByCorner_ = gbk("鼠标移到左上角停止");
    e.stoppedByClose_ = gbk("窗口关闭");
    e.stoppedByRestore_ = gbk("恢复备份");
    return e;
}

Text RunEvents::Started(std::int32_t script, const Text& name, RunCause cause) const {
    // Any cause other than the three named here, HandOver among them, is said as started by the
    // box.
    const Text& by = cause == RunCause::Trigger       ? startedByTrigger_
                     : cause == RunCause::CommandLine ? startedByCommandLine_
                     : cause == RunCause::Alongside   ? startedAlongside_
                                                      : startedByBox_;
    return started_ + ToText(script) + Bracketed(name) + startedBy_ + by;
}

Text RunEvents::PassDone(std::int32_t script, const Text& name, std::int64_t pass) const {
    return script_ + ToText(script) + Bracketed(name) + pass_ + ToText(pass) + passDone_;
}

Text RunEvents::HandedOver(std::int32_t script, const Text& name) const {
    return handedOver_ + ToText(script) + Bracketed(name);
}

Text RunEvents::PictureFound(const Text& file, Point at) const {
    return pictureFound_ + Bracketed(file) + At(at);
}

Text RunEvents::PictureAlike(const Text& file, int percent) const {
    return picture_ + Bracketed(file) + pictureAlike_ + ToText(percent) + percentAlike_;
}

Text RunEvents::ColourFound(std::uint32_t colour, Point at) const {
    return colourFound_ + Bracketed(ColourDigits(colour)) + At(at);
}

Text RunEvents::StepError(int row, const Text& line, const Text& message) const {
    // ToText(row + 1) turns the list's 0-based row into the count that starts at 1; the ':'
    // literal is ASCII, which GBK keeps as the same single byte.
    return errorAtRow_ + ToText(row + 1) + errorRowEnd_ + line + ":" + message;
}

Text RunEvents::Stopped(RunCause cause) const {
    switch (cause) {
        case RunCause::Trigger:
            return end_ + stoppedByTrigger_;
        case RunCause::Corner:
            return end_ + stoppedByCorner_;
        case RunCause::Close:
            return end_ + stoppedByClose_;
        case RunCause::Restore:
            return end_ + stoppedByRestore_;
        // Box and every cause that only starts a run (CommandLine, HandOver, Alongside) fall back
        // on the box's words.
        default:
            return end_ + stoppedByBox_;
    }
}

}  // namespace lingxi

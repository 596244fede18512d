/*
 * Builds every title and message a run shows, each kept in GBK after Utf8ToGbk converts the UTF-8
 * literal once when Load runs. The runner fills its copy from Load when it is built, so all texts
 * exist before any run starts. The composing methods join a fixed prefix, a variable part and a
 * fixed end into one message. The Refusal overloads map a step or header fault kind to its
 * message, and Refusals gathers those messages in a fixed order.
 */
#include "runner/runner_texts.h"

#include "base/codepage.h"

namespace lingxi {

RunnerTexts RunnerTexts::Load() {
    // Each field holds the converted GBK form, so the composing methods below join fields with
    // Text values directly and never convert again.
    auto gbk = [](const char* utf8) { return Utf8ToGbk(utf8); };
    RunnerTexts t;
    t.endlessTitle = gbk("无限循环中...");
    t.passesLeftTitle = gbk("剩余次数:");
    t.finishedTitle = gbk("脚本运行完毕");
    t.stoppedTitle = gbk("灵犀快手 By:松涛社区-quelmor");
    t.errorTitle = gbk("脚本命令或脚本参数错误,请检查...");
    t.continueTitle = gbk("继续执行脚本:");
    t.picturePrefix = gbk("图片:");
    t.pictureMatched = gbk("%相似 ,执行下一条脚本");
    t.pictureNotYet = gbk("%相似,,继续检测...");
    t.refusedWhileRecording = gbk("正在录制,请先取消勾选录制");
    t.tooFewLines = gbk("脚本内容不得少于2条,请检查");
    t.fileMissing = gbk("文件不存在,请检查路径...");
    // This fixed message covers every reference by place: MissingScript returns it whatever number
    // was given.
    t.scriptPosition =
        gbk("脚本参数错误,在选择脚本栏第一条空白为0,下一条为1,请输入正确的脚本位置号码");
    t.inScript = gbk("脚本“");
    t.inScriptRow = gbk("”第");
    t.inScriptRowEnd = gbk("行:");
    t.noScriptNamed = gbk("脚本参数错误,选择脚本栏中没有名为“");
    t.noScriptNamedEnd = gbk("”的脚本,请输入正确的脚本名称或脚本位置号码");
    t.pictureMissing = gbk("对比图片不存在");
    t.pictureEmpty = gbk("保存的图片为空,请重新截取图片");
    t.pictureFormat = gbk("图片格式不对,请用区域截图重新截取");
    t.pictureNamed = gbk("图片<");
    t.pictureInUseEnd = gbk(">正被其他程序占用,等了5秒仍读不出来,请关闭占用它的程序后再运行");
    t.pictureTooLargeEnd = gbk(">比整个屏幕还大,不可能找到,请用区域截图重新截取");
    t.pictureFound = gbk("找到图片:");
    t.pictureNotFound = gbk("未找到图片,继续查找...");
    t.colourPrefix = gbk("颜色:");
    t.colourMatched = gbk("相同 ,执行下一条脚本");
    t.colourNotYet = gbk("不同,,继续检测...");
    t.colourFound = gbk("找到颜色:");
    t.colourNotFound = gbk("未找到颜色,继续查找...");
    t.colourAbsentGoOn = gbk("不同,执行下一条脚本");
    t.pictureAbsentGoOn = gbk("未找到图片,执行下一条脚本");
    t.offDesktop = gbk("坐标错误,这个点或区域不在任何显示器上,请用获取坐标查看坐标");
    t.waitedPrefix = gbk("等待超过");
    t.waitedMiddle = gbk("毫秒:");
    t.screenLocked = gbk("屏幕已锁定,等待解锁...");
    t.windowNotFound = gbk("未找到窗口,继续查找...");
    t.ownWindowUnderPointer = gbk("鼠标处是本程序自己的窗口,等待它关闭或移开...");
    t.ownWindowInFront = gbk("本程序自己的窗口在最前面,等待切换到别的窗口...");
    t.windowMinimised = gbk("窗口已最小化,等待还原...");
    t.windowNotAnswering = gbk("窗口没有响应,等待...");
    t.tooManyRuns = gbk("同时运行的脚本太多,最多");
    t.tooManyRunsEnd = gbk("个");
    t.runsGoingEnd = gbk("个脚本运行中");
    t.windowStillThere = gbk("窗口仍在,继续等待...");
    t.controlNotFound = gbk("未找到控件,继续查找...");
    t.controlNoAnswer = gbk("控件所在的程序没有回应,文字没有设置或读出");
    t.targetElevated = gbk(
        "目标窗口以管理员身份运行,本程序发出的点击和按键会被系统拦截。请以管理员身份运行本程序。");
    t.defaultError = gbk("<脚本命令>或<参数>错误,请检查...");
    t.unknownKeyword = gbk("<脚本命令>错误,请检查脚本命令或是否为英文逗号(,)");
    t.wrongCount = gbk("脚本命令参数不对");
    t.regionError =
        gbk("参数错误,鼠标区域点击,x1,y1,x2,y2\r\n解释:x1,y1为区域起始坐标点   "
            "x2,y2为结束坐标点\r\n结束坐标点需大于起始坐标点");
    t.colourFormat = gbk("颜色参数错误,颜色要写成6位十六进制数RRGGBB,如:FF0000为红色");
    t.toleranceRange = gbk("容差参数错误,容差必须是0到255之间的数");
    t.areaOrder =
        gbk("区域参数错误,结束坐标点x2,y2需大于起始坐标点x1,y1,四个坐标都为0表示整个屏幕");
    t.pictureName =
        gbk("图片名错误,只能写文件夹<截图>里的文件名:不能带文件夹或盘符(\\ / : ..),"
            "不能含有< > \" | 和控制字符,不能以点或空格结尾,"
            "不能是CON PRN AUX NUL COM1~COM9 LPT1~LPT9这些设备名(加上扩展名也不行);"
            "*和?只在找图命令里当通配符用");
    t.valueName = gbk("变量名错误,变量名只能由字母、汉字、数字和_组成,不能以数字开头");
    t.comparison =
        gbk("比较错误,只能是等于、不等于、小于、大于、不小于、不大于之一,"
            "如:如果,次数,小于,5,2");
    t.valueNamed = gbk("变量“");
    t.valueMissingEnd = gbk("”没有值,请先用设置变量给它一个值");
    t.valueNotNumberEnd = gbk("”的值不是整数:");
    t.valueOverflowEnd = gbk("”加上后超出范围");
    t.randomNeedsFour =
        gbk("参数不对,当第二参数为-1时开启随机时间脚本,需加上第三和第四参数,"
            "第三和第四参数为时间间隔范围\r\n如:10,-1,1000,5000");
    t.randomOrder =
        gbk("第三参数必须小于第四参数:\r\n如:10,-1,1000,3000\r\n表示:循环10,"
            "脚本间隔随机取1秒到3秒之间");
    t.zeroPasses = gbk("第一条命令或参数不对,因为运行次数为0,运行个锤子");
    t.intervalTooShort =
        gbk("第一条脚本的时间间隔必须大于0毫秒,如:10,1000表示循环10次,每条脚本间隔1秒");
    t.headerNumberTooLarge =
        gbk("第一条脚本的数字超出范围,次数和时间间隔必须在-2147483648到2147483647之间,"
            "如:10,1000表示循环10次,每条脚本间隔1秒");
    return t;
}

Text RunnerTexts::MissingScript(const ScriptReference& script) const {
    // A named reference gets its name between the two parts, so a script named A gives
    // noScriptNamed + A + noScriptNamedEnd. A reference by place falls back to the general
    // position message.
    return script.ByName() ? noScriptNamed + script.name + noScriptNamedEnd : scriptPosition;
}

// The row number is written with ToText between the fixed parts. Script A at row 3 gives inScript
// + A + inScriptRow + 3 + inScriptRowEnd.
Text RunnerTexts::MissingScriptIn(const Text& script, int row) const {
    return inScript + script + inScriptRow + ToText(row) + inScriptRowEnd;
}

// This shares the pictureNamed opening with PictureTooLarge; only the closing part differs.
Text RunnerTexts::PictureInUse(const Text& name) const {
    return pictureNamed + name + pictureInUseEnd;
}

Text RunnerTexts::PictureTooLarge(const Text& name) const {
    return pictureNamed + name + pictureTooLargeEnd;
}

// The returned reference points at this object's own field, so it stays valid only while this
// RunnerTexts lives. Each steps::Fault case has its own message, and General shares defaultError
// with the fallback below.
const Text& RunnerTexts::Refusal(const StepFault& fault) const {
    switch (fault.fault) {
        case steps::Fault::General:
            return defaultError;
        case steps::Fault::UnknownKeyword:
            return unknownKeyword;
        case steps::Fault::FieldCount:
            return wrongCount;
        case steps::Fault::RegionCorners:
            return regionError;
        case steps::Fault::ColourFormat:
            return colourFormat;
        case steps::Fault::ToleranceRange:
            return toleranceRange;
        case steps::Fault::AreaOrder:
            return areaOrder;
        case steps::Fault::PictureName:
            return pictureName;
        case steps::Fault::ValueName:
            return valueName;
        case steps::Fault::Comparison:
            return comparison;
    }
    // This is reached only for a value outside the listed cases; it gives the general
    // command-or-parameter message.
    return defaultError;
}

// Each HeaderFault case returns its message. The returned reference is again tied to this object.
const Text& RunnerTexts::Refusal(HeaderFault fault) const {
    switch (fault) {
        case HeaderFault::RandomNeedsFour:
            return randomNeedsFour;
        case HeaderFault::RandomOrder:
            return randomOrder;
        case HeaderFault::ZeroPasses:
            return zeroPasses;
        case HeaderFault::IntervalTooShort:
            return intervalTooShort;
        case HeaderFault::NumberTooLarge:
            return headerNumberTooLarge;
    }
    // A header fault value outside the listed cases gets the general step message, not a
    // header-specific one.
    return defaultError;
}

// Step fault messages come first, in kEveryFault order, then header fault messages, in
// kEveryHeaderFault order. So the list has one entry per fault kind in those two arrays.
TextList RunnerTexts::Refusals() const {
    TextList messages;
    for (steps::Fault fault : steps::kEveryFault) {
        // Only the fault kind decides the message, so the first field of the StepFault is left at
        // 0.
        messages.push_back(Refusal(StepFault{0, fault}));
    }
    for (HeaderFault fault : kEveryHeaderFault) {
        messages.push_back(Refusal(fault));
    }
    return messages;
}

}  // namespace lingxi

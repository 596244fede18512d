#include "runner/runner_texts.h"

#include <algorithm>

#include "base/codepage.h"

namespace lingxi {

const Text& RunnerTexts::KeywordOf(StepKind kind) const {
    auto entry = std::find_if(keywords.begin(), keywords.end(),
                              [kind](const auto& known) { return known.second == kind; });
    return entry->first;  // every kind has its keyword
}

RunnerTexts RunnerTexts::Load() {
    auto gbk = [](const char* utf8) { return Utf8ToGbk(utf8); };
    RunnerTexts t;
    t.keywords = {
        {gbk("鼠标移到"), StepKind::MoveMouse},
        {gbk("鼠标左键单击"), StepKind::LeftClick},
        {gbk("鼠标右键单击"), StepKind::RightClick},
        {gbk("键盘按键"), StepKind::TypeKeys},
        {gbk("键盘特殊按键"), StepKind::SpecialKey},
        {gbk("全选"), StepKind::SelectAll},
        {gbk("删除"), StepKind::Delete},
        {gbk("粘贴"), StepKind::Paste},
        {gbk("延迟"), StepKind::Delay},
        {gbk("显示桌面"), StepKind::ShowDesktop},
        {gbk("鼠标左键双击"), StepKind::DoubleClick},
        {gbk("鼠标左键区域单击"), StepKind::LeftRegionClick},
        {gbk("鼠标右键区域单击"), StepKind::RightRegionClick},
        {gbk("启动程序"), StepKind::StartProgram},
        {gbk("启动征途"), StepKind::StartWithCommandLine},
        {gbk("继续执行脚本"), StepKind::ContinueWithScript},
        {gbk("图片相同时"), StepKind::PictureCondition},
        // Beyond the original keywords: keys in the typing syntax, typed
        // without escaping, so that "^c" is Ctrl+C.
        {gbk("组合键"), StepKind::KeyChord},
        // Find a picture anywhere in a rectangle of the screen and click it.
        {gbk("找图单击"), StepKind::FindAndClick},
        {gbk("找图右键单击"), StepKind::FindAndRightClick},
        {gbk("找图双击"), StepKind::FindAndDoubleClick},
    };
    t.endlessTitle = gbk("无限循环中...");
    t.passesLeftTitle = gbk("剩余次数:");
    t.finishedTitle = gbk("脚本运行完毕");
    t.errorTitle = gbk("脚本命令或脚本参数错误,请检查...");
    t.continueTitle = gbk("继续执行脚本:");
    t.picturePrefix = gbk("图片:");
    t.pictureMatched = gbk("%相似 ,执行下一条脚本");
    t.pictureNotYet = gbk("%相似,,继续检测...");
    t.tooFewLines = gbk("脚本内容不得少于2条,请检查");
    t.randomNeedsFour =
        gbk("参数不对,当第二参数为-1时开启随机时间脚本,需加上第三和第四参数,"
            "第三和第四参数为时间间隔范围\r\n如:10,-1,1000,5000");
    t.randomOrder =
        gbk("第三参数必须小于第四参数:\r\n如:10,-1,1000,3000\r\n表示:循环10,"
            "脚本间隔随机取1秒到3秒之间");
    t.zeroPasses = gbk("第一条命令或参数不对,因为运行次数为0,运行个锤子");
    t.defaultError = gbk("<脚本命令>或<参数>错误,请检查...");
    t.unknownKeyword = gbk("<脚本命令>错误,请检查脚本命令或是否为英文逗号(,)");
    t.wrongCount = gbk("脚本命令参数不对");
    t.regionError = gbk(
        "参数错误,鼠标区域点击,x1,y1,x2,y2\r\n解释:x1,y1为区域起始坐标点   x2,y2为结束坐标点\r\n"
        "结束坐标点需大于起始坐标点");
    t.fileMissing = gbk("文件不存在,请检查路径...");
    t.scriptPosition =
        gbk("脚本参数错误,在选择脚本栏第一条空白为0,下一条为1,请输入正确的脚本位置号码");
    t.pictureMissing = gbk("对比图片不存在");
    t.pictureEmpty = gbk("保存的图片为空,请重新截取图片");
    t.pictureFormat = gbk("图片格式不对,请用区域截图重新截取");
    t.pictureFound = gbk("找到图片:");
    t.pictureNotFound = gbk("未找到图片,继续查找...");
    return t;
}

}  // namespace lingxi

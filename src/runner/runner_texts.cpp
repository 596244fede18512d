#include "runner/runner_texts.h"

#include "base/codepage.h"

namespace lingxi {

RunnerTexts RunnerTexts::Load() {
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
    t.scriptPosition =
        gbk("脚本参数错误,在选择脚本栏第一条空白为0,下一条为1,请输入正确的脚本位置号码");
    t.pictureMissing = gbk("对比图片不存在");
    t.pictureEmpty = gbk("保存的图片为空,请重新截取图片");
    t.pictureFormat = gbk("图片格式不对,请用区域截图重新截取");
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
    return t;
}

}  // namespace lingxi

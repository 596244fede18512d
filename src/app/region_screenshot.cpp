#include "app/region_screenshot.h"

#include "base/codepage.h"
#include "capture/picture.h"
#include "settings/whole_file.h"

namespace lingxi {

CaptureTexts CaptureTexts::Load() {
    return {
        .pictureFolder = Utf8ToGbk("截图"),
        .enterCorners = Utf8ToGbk("请输入正确坐标,起始点XY坐标,结束点XY坐标"),
        .namePrompt = Utf8ToGbk("图片保存在程序运行目录的<截图>文件夹下,请输入保存的图片名:"),
        .noComma = Utf8ToGbk("文件名不能包含英文逗号 < , >"),
        .deviceName = Utf8ToGbk("文件名不能是Windows保留的设备名 < CON PRN AUX NUL COM1~COM9 "
                                "LPT1~LPT9 >,加上扩展名也不行"),
        .notAName = Utf8ToGbk("图片名只能是文件夹<截图>里的文件名:不能带文件夹或盘符(\\ / : ..),"
                              "不能含有* ? < > \" | 和控制字符,不能以点或空格结尾"),
        .notGbk = Utf8ToGbk("图片名中有GBK编码里没有的字符(如表情符号),"
                            "脚本命令里写不出这个名字,请换一个名字"),
        .savedTitle = Utf8ToGbk("保存成功:"),
        .savedMessage = Utf8ToGbk("保存成功,图片路径为:"),
        .failedTitle = Utf8ToGbk("保存失败,请检查写入权限"),
        .failedMessage = Utf8ToGbk("保存失败,请检查是否有写入权限"),
    };
}

bool AcceptsTypedInNumberBox(char16_t character) {
    return character < 0x20 || character == 0x7F || (character >= u'0' && character <= u'9') ||
           character == u'-';
}

FilePath PictureFolder(const FilePath& runDirectory, const CaptureTexts& texts) {
    return JoinPath(runDirectory, texts.pictureFolder);
}

void RegionScreenshot::OnClick() {
    auto tell = [this](const Text& message, MessageOwner owner) {
        dialogs_.ShowMessage(message, MessageButtons::Ok, owner);
    };
    Text y2Text = boxes_.编辑框4.Text();
    Text x2Text = boxes_.编辑框3.Text();
    Text y1Text = boxes_.编辑框2.Text();
    Text x1Text = boxes_.编辑框1.Text();
    if (x1Text.empty() || y1Text.empty() || x2Text.empty() || y2Text.empty()) {
        return tell(texts_.enterCorners, MessageOwner::MainWindow);
    }
    int x1 = ToInteger(x1Text);
    int y1 = ToInteger(y1Text);
    int x2 = ToInteger(x2Text);
    int y2 = ToInteger(y2Text);
    // The rectangle in virtual-desktop pixels, negative on a monitor left of
    // or above the primary one; one that leaves the desktop is refused.
    ImageBytes picture = grabber_.CaptureWithin(x1, y1, x2 - x1, y2 - y1);
    // A picture without pixels could never match: refuse it, save nothing.
    if (HasNoPixels(picture)) {
        return tell(texts_.enterCorners, MessageOwner::MainWindow);
    }
    // The find steps resize a picture taken at another scale: it says its
    // own. At 96 DPI the fields stay 0, which reads as 96.
    const int dpi = grabber_.desktop_.MonitorDpi({x1, y1});
    if (dpi != kStandardDpi) {
        MarkDpi(picture, dpi);
    }
    Text proposed = x1Text + "-" + y1Text + "-" + x2Text + "-" + y2Text + ".bmp";
    std::optional<std::u16string> typed =
        dialogs_.AskText(texts_.namePrompt, proposed, MessageOwner::MainWindow);
    if (!typed || typed->empty()) {
        return;
    }
    std::optional<Text> name = ExactGbk(*typed);
    if (!name) {
        return tell(texts_.notGbk, MessageOwner::None);
    }
    if (Find(*name, ",") > 0) {
        return tell(texts_.noComma, MessageOwner::None);
    }
    // Windows would open the device: the write "succeeds" and keeps nothing.
    // A path would write where the name leads, the settings file included.
    switch (FileNameFault(*name)) {
        case NameFault::None:
            break;
        case NameFault::Device:
            return tell(texts_.deviceName, MessageOwner::None);
        case NameFault::Folder:
        case NameFault::Character:
        case NameFault::Trimmed:
            return tell(texts_.notAName, MessageOwner::None);
    }
    FilePath folder = PictureFolder(runDirectory_, texts_);
    if (!files_.IsDirectory(folder)) {
        files_.CreateDirectory(folder);
    }
    FilePath path = JoinPath(folder, *name);
    // A picture saved over an older one replaces it whole: on a full disk
    // the older picture stays as it was.
    if (ReplaceWholeFile(files_, path, picture)) {
        Text shown = PathForDisplay(path);
        window_.SetTitle(texts_.savedTitle + shown);
        tell(texts_.savedMessage + shown, MessageOwner::MainWindow);
    } else {
        window_.SetTitle(texts_.failedTitle);
        tell(texts_.failedMessage, MessageOwner::MainWindow);
    }
}

}  // namespace lingxi

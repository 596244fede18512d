// The region screenshot: the rectangle typed into the four boxes is saved
// as a picture in the folder "截图" of the run directory, under a name the
// user confirms. These are the pictures that the picture step compares.
#pragma once

#include "base/text.h"
#include "ports/controls.h"
#include "ports/dialogs.h"
#include "ports/files.h"
#include "runner/screen_grabber.h"

namespace lingxi {

struct CaptureTexts {
    Text pictureFolder;  // "截图"
    Text enterCorners;   // "请输入正确坐标,起始点XY坐标,结束点XY坐标"
    Text namePrompt;     // the input box's prompt
    Text noComma;        // "文件名不能包含英文逗号 < , >"
    Text deviceName;     // the name is one of Windows' device names
    Text notAName;       // the name is no file name in the picture folder
    Text notGbk;         // the name has characters that GBK has no form for
    Text savedTitle;     // "保存成功:"
    Text savedMessage;   // "保存成功,图片路径为:"
    Text failedTitle;    // "保存失败,请检查写入权限"
    Text failedMessage;  // "保存失败,请检查是否有写入权限"

    static CaptureTexts Load();
};

// The folder of the saved pictures: the run directory, "\", "截图".
FilePath PictureFolder(const FilePath& runDirectory, const CaptureTexts& texts);

// Whether a character typed into one of the four region boxes is taken:
// control characters (Backspace, say), digits and "-"; every other
// printable character is refused.
bool AcceptsTypedInNumberBox(char16_t character);

struct RegionBoxes {
    EditBox& 编辑框1;  // start x
    EditBox& 编辑框2;  // start y
    EditBox& 编辑框3;  // end x
    EditBox& 编辑框4;  // end y
};

class RegionScreenshot {
public:
    RegionScreenshot(RegionBoxes boxes, Window& mainWindow, Dialogs& dialogs,
                     ScreenGrabber& grabber, Files& files, FilePath runDirectory,
                     const CaptureTexts& texts)
        : boxes_(boxes),
          window_(mainWindow),
          dialogs_(dialogs),
          grabber_(grabber),
          files_(files),
          runDirectory_(std::move(runDirectory)),
          texts_(texts) {}

    // The click on 按钮区域截图. Captures first, then asks for the name; an
    // empty capture, or a rectangle that leaves the virtual desktop, is
    // refused with the coordinates message and no file, and so is, with its
    // message, a name that a step could not name the picture by (a comma,
    // characters without a GBK form) or that is no file name in the picture
    // folder (a path, a device, a name that Windows would change or refuse;
    // base/file_path.h). The picture replaces a file of its name only as a
    // whole.
    void OnClick();

private:
    RegionBoxes boxes_;
    Window& window_;
    Dialogs& dialogs_;
    ScreenGrabber& grabber_;
    Files& files_;
    FilePath runDirectory_;
    const CaptureTexts& texts_;
};

}  // namespace lingxi

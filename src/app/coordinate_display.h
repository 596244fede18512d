// While 选择框获取坐标 is ticked, the main window's title shows the pointer's
// screen position, refreshed every second by 时钟获取坐标, and the colour
// key (F8, in any program) copies "x,y,RRGGBB" of the pixel under the
// pointer to the clipboard, as the colour steps write a point and a colour;
// the title says so until the next refresh.
#pragma once

#include "app/app_texts.h"
#include "ports/controls.h"
#include "ports/desktop.h"

namespace lingxi {

class CoordinateDisplay {
public:
    static constexpr int kRefreshMs = 1000;
    // The main window's hotkey id of the colour key, and the key: F8.
    static constexpr int kColourKeyId = 1;
    static constexpr std::uint8_t kColourKey = 0x77;

    CoordinateDisplay(CheckBox& 选择框获取坐标, Timer& 时钟获取坐标, Window& mainWindow,
                      Desktop& desktop, const AppTexts& texts)
        : box_(选择框获取坐标),
          timer_(时钟获取坐标),
          window_(mainWindow),
          desktop_(desktop),
          texts_(texts) {}

    // The box's state has already changed when its click is handled.
    void OnBoxClicked();
    // Writes "x,y" into the title.
    void OnTick();
    // The colour key was pressed. A key that arrives while the display is
    // off gives the key back to the other programs.
    void OnColourKey();
    // A run starts or stops: the display goes off as unticking the box
    // does, the colour key given back at once, but the title is the run's.
    void SwitchOff();

private:
    CheckBox& box_;
    Timer& timer_;
    Window& window_;
    Desktop& desktop_;
    const AppTexts& texts_;
};

}  // namespace lingxi

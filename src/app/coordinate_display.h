// While 选择框获取坐标 is ticked, the main window's title shows the pointer's
// screen position, refreshed every second by 时钟获取坐标, and two keys work
// in any program: the colour key (F8) copies "x,y,RRGGBB" of the pixel under
// the pointer to the clipboard, as the colour steps write a point and a
// colour, and the window key (F9) copies "x,y" of the pointer counted from
// the client area of the window under it, as steps after 窗口坐标 write a
// point. The title says what was copied until the next refresh.
#pragma once

#include "app/app_texts.h"
#include "ports/controls.h"
#include "ports/desktop.h"
#include "ports/top_windows.h"

namespace lingxi {

class CoordinateDisplay {
public:
    static constexpr int kRefreshMs = 1000;
    // The main window's hotkey id of the colour key, and the key: F8.
    static constexpr int kColourKeyId = 1;
    static constexpr std::uint8_t kColourKey = 0x77;
    // The window key: F9.
    static constexpr int kWindowKeyId = 2;
    static constexpr std::uint8_t kWindowKey = 0x78;

    CoordinateDisplay(CheckBox& 选择框获取坐标, Timer& 时钟获取坐标, Window& mainWindow,
                      Desktop& desktop, TopWindows& windows, const AppTexts& texts)
        : box_(选择框获取坐标),
          timer_(时钟获取坐标),
          window_(mainWindow),
          desktop_(desktop),
          windows_(windows),
          texts_(texts) {}

    // The box's state has already changed when its click is handled.
    void OnBoxClicked();
    // Writes "x,y" into the title.
    void OnTick();
    // The colour key was pressed. A key that arrives while the display is
    // off gives the key back to the other programs.
    void OnColourKey();
    // The window key was pressed; given back as the colour key is.
    void OnWindowKey();
    // A run starts or stops: the display goes off as unticking the box
    // does, the colour key given back at once, but the title is the run's.
    void SwitchOff();

private:
    // Registers both keys; the title says which one another program holds.
    void TakeKeys();
    void GiveKeysBack();
    // Puts the text on the clipboard and says so in the title.
    void Copy(const Text& text, const Text& said);

    CheckBox& box_;
    Timer& timer_;
    Window& window_;
    Desktop& desktop_;
    TopWindows& windows_;
    const AppTexts& texts_;
};

}  // namespace lingxi

// While 选择框获取坐标 is ticked, the main window's title shows the pointer's
// screen position, refreshed every second by 时钟获取坐标.
#pragma once

#include "app/app_texts.h"
#include "ports/controls.h"
#include "ports/desktop.h"

namespace lingxi {

class CoordinateDisplay {
public:
    static constexpr int kRefreshMs = 1000;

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

private:
    CheckBox& box_;
    Timer& timer_;
    Window& window_;
    Desktop& desktop_;
    const AppTexts& texts_;
};

}  // namespace lingxi

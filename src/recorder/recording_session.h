// The check box 录制: ticking it starts a recording, unticking it turns what
// was recorded into lines appended to the step list (after a header line
// 1,100 when the list is empty) and says in the title how many. While a
// recording is on, no run starts.
#pragma once

#include <functional>

#include "ports/controls.h"
#include "ports/desktop.h"
#include "recorder/recording_tap.h"

namespace lingxi {

struct RecordingControls {
    CheckBox& 选择框录制;
    CheckBox& 选择框运行;
    ListBox& 列表框脚本内容;
    Window& mainWindow;
    Timer& 时钟运行脚本;
};

class RecordingSession {
public:
    // `toggleRun` starts or stops a run, as a click on 选择框运行 does.
    RecordingSession(RecordingControls controls, RecordingTap& tap, Desktop& desktop,
                     std::function<void()> toggleRun);

    // The click of 选择框录制.
    void OnBoxClicked();

    // A click on 选择框运行 or a trigger: toggles the run, unless a
    // recording is on, when the run box is unticked again and the title
    // says why.
    void ToggleRun();

private:
    void Start();
    void Stop();
    RecorderSettings Settings();

    RecordingControls c_;
    RecordingTap& tap_;
    Desktop& desktop_;
    std::function<void()> toggleRun_;
    bool recording_ = false;
};

}  // namespace lingxi

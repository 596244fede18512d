// The check box 录制: ticking it starts a recording, unticking it turns what
// was recorded into lines appended to the step list (after a header line
// 1,100 when the list is empty) and says in the title how many. While a
// recording is on, no run starts.
#pragma once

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
    RecordingSession(RecordingControls controls, RecordingTap& tap, Desktop& desktop);

    // The click of 选择框录制.
    void OnBoxClicked();

    // Whether a run may start or stop now: not while recording, when the
    // run box is unticked again and the title says why.
    bool MayToggleRun();

private:
    void Start();
    void Stop();
    RecorderSettings Settings();

    RecordingControls c_;
    RecordingTap& tap_;
    Desktop& desktop_;
    bool recording_ = false;
};

}  // namespace lingxi

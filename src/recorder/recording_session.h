// The check box 录制: ticking it starts a recording, unticking it turns what
// was recorded into lines appended to the step list (after a header line
// 1,100 when the list is empty) and says in the title how many. While a
// recording is on, the runner starts no run; while a run is on, no
// recording starts.
#pragma once

#include "ports/controls.h"
#include "ports/desktop.h"
#include "recorder/recording_tap.h"
#include "runner/runner.h"
#include "steps/step_language.h"

namespace lingxi {

// The titles of a recording, written once here as UTF-8 and converted to
// GBK when the session is made.
struct RecordingTexts {
    Text refusedDuringRun;  // "正在运行,请先停止运行再录制"
    Text recording;         // "录制中...取消勾选录制即完成"
    Text doneBefore;        // "录制完成,增加了" N
    Text doneAfter;         // "条脚本"
    Text skippedBefore;     // ",略过" M
    Text skippedAfter;      // "个字符"

    static RecordingTexts Load();
};

struct RecordingControls {
    CheckBox& 选择框录制;
    ListBox& 列表框脚本内容;
    Window& mainWindow;
};

class RecordingSession {
public:
    RecordingSession(RecordingControls controls, RecordingTap& tap, Desktop& desktop,
                     Runner& runner, const StepLanguage& language);

    // The click of 选择框录制.
    void OnBoxClicked();

    bool IsRecording() const { return recording_; }

private:
    void Start();
    void Stop();
    RecorderSettings Settings();

    RecordingControls c_;
    RecordingTap& tap_;
    Desktop& desktop_;
    Runner& runner_;
    const StepLanguage& language_;
    RecordingTexts texts_ = RecordingTexts::Load();
    bool recording_ = false;
};

}  // namespace lingxi

#include "recorder/recording_session.h"

#include "base/codepage.h"

namespace lingxi {
namespace {
constexpr int kDefaultInterval = 100;
}  // namespace

RecordingTexts RecordingTexts::Load() {
    return {
        .refusedDuringRun = Utf8ToGbk("正在运行,请先停止运行再录制"),
        .recording = Utf8ToGbk("录制中...取消勾选录制即完成"),
        .doneBefore = Utf8ToGbk("录制完成,增加了"),
        .doneAfter = Utf8ToGbk("条脚本"),
        .skippedBefore = Utf8ToGbk(",略过"),
        .skippedAfter = Utf8ToGbk("个字符"),
    };
}

RecordingSession::RecordingSession(RecordingControls controls, RecordingTap& tap, Desktop& desktop,
                                   Runner& runner, const StepLanguage& language)
    : c_(controls), tap_(tap), desktop_(desktop), runner_(runner), language_(language) {}

void RecordingSession::OnBoxClicked() {
    if (c_.选择框录制.IsChecked() == recording_) {
        return;
    }
    if (recording_) {
        Stop();
    } else if (runner_.IsRunning()) {
        c_.选择框录制.SetChecked(false);
        c_.mainWindow.SetTitle(texts_.refusedDuringRun);
    } else {
        Start();
    }
}

void RecordingSession::Start() {
    recording_ = true;
    runner_.SetRecording(true);
    tap_.Start();
    c_.mainWindow.SetTitle(texts_.recording);
}

RecorderSettings RecordingSession::Settings() {
    RecorderSettings settings;
    settings.interval = kDefaultInterval;
    if (c_.列表框脚本内容.Count() > 0) {
        // Playback's own interval, when the header has a fixed one.
        ParsedHeader parsed = language_.ParseHeader(c_.列表框脚本内容.ItemText(0));
        if (parsed.header && !parsed.header->random) {
            settings.interval = parsed.header->interval;
        }
    }
    settings.doubleClickTime = static_cast<std::uint32_t>(desktop_.GetDoubleClickTime());
    settings.doubleClickWidth = desktop_.GetSystemMetrics(kDoubleClickWidthMetric);
    settings.doubleClickHeight = desktop_.GetSystemMetrics(kDoubleClickHeightMetric);
    return settings;
}

void RecordingSession::Stop() {
    recording_ = false;
    runner_.SetRecording(false);
    std::vector<RecordedEvent> events = tap_.Stop();
    Recorder recorder(
        Settings(), KeyCharacters([this](char16_t c) { return desktop_.VkKeyScan(c); }), language_);
    for (const RecordedEvent& event : events) {
        recorder.Take(event);
    }
    Recording recording = recorder.Finish();
    ListBox& steps = c_.列表框脚本内容;
    int added = 0;
    if (steps.Count() == 0 && !recording.lines.empty()) {
        steps.Add(StepLanguage::FormatHeader(
            {.passes = 1, .interval = kDefaultInterval, .random = std::nullopt}));
        ++added;
    }
    for (const Text& line : recording.lines) {
        steps.Add(line);
        ++added;
    }
    steps.Select(steps.Count() - 1);
    Text title = texts_.doneBefore + ToText(added) + texts_.doneAfter;
    if (recording.skipped > 0) {
        title += texts_.skippedBefore + ToText(recording.skipped) + texts_.skippedAfter;
    }
    c_.mainWindow.SetTitle(title);
}

}  // namespace lingxi

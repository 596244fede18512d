// State that several handlers share. Everything else the program knows lives
// in the controls of the main window (title, timer periods, selections).
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

namespace lingxi {

using KeyCodeList = std::vector<std::int32_t>;

struct AppState {
    // One record per stored script, in the order of the name list; record i
    // (from 1) is the name at index i of the list (index 0 is blank).
    TextList ScriptTable;
    // Device key codes pressed since the last release (main window).
    KeyCodeList TriggerKeyBuffer;
    // The custom hotkey's codes as decimal texts, in capture order.
    TextList HotkeyCodes;
    // The running script's header line split at commas.
    TextList HeaderFields;
    // Run timer period chosen at the start of the run, milliseconds.
    std::int32_t RunInterval = 0;
    // Passes left; -1 is endless.
    std::int32_t RemainingPasses = 0;
    // Device key codes pressed since the last release (hotkey window).
    KeyCodeList CaptureKeyBuffer;
};

}  // namespace lingxi

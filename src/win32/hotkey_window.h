// The hotkey window 管理热键, shown modally over the main window.
#pragma once

#include "app/app_state.h"
#include "ports/dialogs.h"
#include "settings/settings_file.h"
#include "settings/settings_texts.h"
#include "triggers/trigger_selection.h"
#include "win32/no_ansi_macros.h"

namespace lingxi::win32 {

struct HotkeyWindowContext {
    AppState& state;
    SettingsFile& settings;
    const SettingsTexts& keys;
    TriggerSelection& triggers;
    Dialogs& dialogs;
};

// Returns when the window has closed.
void ShowHotkeyWindow(HWND owner, HotkeyWindowContext& context);

}  // namespace lingxi::win32

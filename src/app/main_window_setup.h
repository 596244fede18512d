// The main window's creation handler and the fixed contents of its controls.
#pragma once

#include "app/app_texts.h"
#include "ports/controls.h"
#include "scripts/script_store.h"
#include "triggers/trigger_selection.h"

namespace lingxi {

// Whether a character typed into one of the four region boxes is taken:
// control characters (Backspace, say), digits and "-"; every other
// printable character is refused.
bool AcceptsTypedInNumberBox(char16_t character);

// Runs once when the main window opens: the first title, the window moved to
// the left edge, the stored scripts listed, the trigger restored and applied.
void OnMainWindowCreated(Window& mainWindow, const AppTexts& texts, ScriptStore& store,
                         TriggerSelection& triggers);

}  // namespace lingxi

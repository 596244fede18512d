/*
 * Holds the region boxes' typed-character filter and the creation handler, which titles and places
 * the window, then lists the scripts and restores the trigger.
 */
#include "app/main_window_setup.h"

namespace lingxi {

bool AcceptsTypedInNumberBox(char16_t character) {
    return character < 0x20 || character == 0x7F || (character >= u'0' && character <= u'9') ||
           character == u'-';
}

void OnMainWindowCreated(Window& mainWindow, const AppTexts& texts, ScriptStore& store,
                         TriggerSelection& triggers) {
    mainWindow.SetTitle(texts.startTitle);
    mainWindow.SetLeft(0);
    store.ReloadScripts();
    triggers.RestoreAtStart();
}

}  // namespace lingxi

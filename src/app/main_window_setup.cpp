#include "app/main_window_setup.h"

#include "settings/codepage.h"

namespace lingxi {

TextList TriggerItems() {
    return {Utf8ToGbk("禁止热键"), Utf8ToGbk("鼠标中键"), Utf8ToGbk("鼠标左键"),
            Utf8ToGbk("鼠标右键"), Utf8ToGbk("自定义热键")};
}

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

/*
 * Passes every dialog to the shown one, except an OK-only message while unattended, which is
 * recorded, written to standard error and answered Ok.
 */
#include "app/unattended_dialogs.h"

#include "base/codepage.h"

namespace lingxi {

MessageAnswer UnattendedDialogs::ShowMessage(const std::string& text, MessageButtons buttons,
                                             MessageOwner owner) {
    if (!unattended_ || buttons != MessageButtons::Ok) {
        return shown_.ShowMessage(text, buttons, owner);
    }
    // The prefix is converted once, on the first message not shown.
    if (notShown_.empty()) {
        notShown_ = Utf8ToGbk("无人值守(/exit),消息未显示:");
    }
    record_.Add(notShown_ + text);
    shown_.WriteStandardError(text);
    return MessageAnswer::Ok;
}

}  // namespace lingxi

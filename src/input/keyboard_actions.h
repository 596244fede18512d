// The keyboard primitives of the steps: typing a text, pressing one key or a
// chord, and putting a text on the clipboard. The keys go to the window that
// has the keyboard focus. Nothing is reported.
#pragma once

#include <stop_token>
#include <vector>

#include "base/text.h"
#include "origin/synthetic_input.h"
#include "ports/desktop.h"
#include "ports/event_loop.h"

namespace lingxi {

enum KeyAction { kKeyPress = 0, kKeyDownOnly = 1, kKeyUpOnly = 2 };

// The text with "+", "^", "%" and "~" escaped for SendKeys as {+} {^} {%}
// {~}; everything else keeps its SendKeys meaning.
Text EscapeForSendKeys(std::string_view text);
// The text with the typing syntax's other characters "{}()[]" in braces, so
// that `键盘按键` types it as it stands: a value put into the step is text,
// never keys ("{DEL 50}" is typed, not pressed).
Text BraceSyntaxCharacters(std::string_view text);

class KeyboardActions {
public:
    // `synthetic`, when given, learns of every key event sent.
    KeyboardActions(Desktop& desktop, EventLoop& loop, SyntheticInput* synthetic = nullptr)
        : desktop_(desktop), loop_(loop), synthetic_(synthetic) {}

    // Types the escaped text through our own reading of the SendKeys
    // syntax, as marked key events (the script host's SendKeys cannot mark
    // its keys as the program's). The events are produced as they go out,
    // a few at a time, the window's messages dispatched between, so that a
    // line of any counts holds little memory: once `stop` is requested no
    // more are sent, and the keys still held down are released.
    void TypeText(const Text& text, const std::stop_token& stop = {});
    // Types `keys` in that syntax as it stands: "^c" is Ctrl+C.
    void TypeKeys(const Text& keys, const std::stop_token& stop = {});

    // Down only, up only, or a press: down, the pending messages dispatched,
    // up. Only the low 8 bits of the code count.
    void PressSpecialKey(int code, int action);

    // Presses the keys in order and releases them in the same order (not in
    // reverse): Ctrl+A is Ctrl down, A down, Ctrl up, A up. 0 is no key.
    void PressKeyChord(int key1, int key2 = 0, int key3 = 0);

    // Replaces the clipboard's content by the text; false when the clipboard
    // could not be opened or the memory not allocated.
    bool SetClipboardText(const Text& text);

    // How many key events go out before the window's messages are
    // dispatched and a stop is looked for.
    static constexpr std::size_t kEventsPerSend = 32;

private:
    void KeyEvent(int code, bool up);
    void Send(const std::vector<KeyInput>& events);

    Desktop& desktop_;
    EventLoop& loop_;
    SyntheticInput* synthetic_;
};

}  // namespace lingxi

// Dialogs answered from a script: every box shown is recorded, and questions
// and input boxes take their answers, in order, from the queues. A box that
// finds no answer waiting fails the test.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/codepage.h"
#include "ports/dialogs.h"

namespace lingxi::fakes {

// An input box's answer: GBK, as most tests give it, or UTF-16 for
// characters that GBK has no form for.
struct TypedAnswer {
    TypedAnswer(const char* gbk) : text(GbkToUtf16(gbk)) {}
    TypedAnswer(const std::string& gbk) : text(GbkToUtf16(gbk)) {}
    TypedAnswer(const char16_t* typed) : text(typed) {}
    std::u16string text;
};

class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string text;  // message or prompt
        MessageButtons buttons = MessageButtons::Ok;
        MessageOwner owner = MessageOwner::None;
        bool isInput = false;
        std::string initial;
        std::vector<std::string> items;  // a list's items
    };

    std::vector<Shown> shown;
    std::deque<bool> yesNoAnswers;  // true is Yes
    std::deque<MessageAnswer> yesNoCancelAnswers;
    std::deque<std::optional<TypedAnswer>> textAnswers;  // nullopt is Cancel
    std::deque<std::optional<int>> choiceAnswers;        // nullopt is Cancel
    // Runs while a box is open, as handlers that the open box lets through.
    std::function<void()> whileOpen;
    // What was written to the standard error stream, a text each.
    std::vector<std::string> standardError;
    // The whole-script box: the text it opened with each time, and the
    // answers in turn (nullopt is Cancel).
    std::vector<std::u16string> linesShown;
    std::deque<std::optional<std::u16string>> linesAnswers;

    std::optional<std::u16string> EditLines(const std::string& prompt, const std::u16string& text,
                                            MessageOwner owner) override {
        shown.push_back({prompt, MessageButtons::Ok, owner, true, {}, {}});
        linesShown.push_back(text);
        RunWhileOpen();
        if (linesAnswers.empty()) {
            ADD_FAILURE() << "unexpected whole-script box";
            return std::nullopt;
        }
        std::optional<std::u16string> answer = linesAnswers.front();
        linesAnswers.pop_front();
        return answer;
    }

    void WriteStandardError(const std::string& text) override { standardError.push_back(text); }

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons,
                              MessageOwner owner) override {
        shown.push_back({text, buttons, owner, false, {}, {}});
        RunWhileOpen();
        if (buttons == MessageButtons::Ok) {
            return MessageAnswer::Ok;
        }
        if (buttons == MessageButtons::YesNoCancel) {
            if (yesNoCancelAnswers.empty()) {
                ADD_FAILURE() << "unexpected question: " << text;
                return MessageAnswer::Cancel;
            }
            MessageAnswer answer = yesNoCancelAnswers.front();
            yesNoCancelAnswers.pop_front();
            return answer;
        }
        if (yesNoAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return MessageAnswer::No;
        }
        bool yes = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return yes ? MessageAnswer::Yes : MessageAnswer::No;
    }

    std::optional<std::u16string> AskText(const std::string& prompt, const std::string& initial,
                                          MessageOwner owner = MessageOwner::None) override {
        shown.push_back({prompt, MessageButtons::Ok, owner, true, initial, {}});
        RunWhileOpen();
        if (textAnswers.empty()) {
            ADD_FAILURE() << "unexpected input box: " << prompt;
            return std::nullopt;
        }
        std::optional<TypedAnswer> answer = textAnswers.front();
        textAnswers.pop_front();
        if (!answer) {
            return std::nullopt;
        }
        return answer->text;
    }

    std::optional<int> ChooseItem(const std::string& prompt, const std::vector<std::string>& items,
                                  MessageOwner owner) override {
        shown.push_back({prompt, MessageButtons::Ok, owner, false, {}, items});
        RunWhileOpen();
        if (choiceAnswers.empty()) {
            ADD_FAILURE() << "unexpected list: " << prompt;
            return std::nullopt;
        }
        std::optional<int> answer = choiceAnswers.front();
        choiceAnswers.pop_front();
        return answer;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& box : shown) {
            texts.push_back(box.text);
        }
        return texts;
    }
    // The texts of the message boxes, the input boxes left out.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const Shown& box : shown) {
            if (!box.isInput) {
                texts.push_back(box.text);
            }
        }
        return texts;
    }

private:
    void RunWhileOpen() {
        if (whileOpen) {
            whileOpen();
        }
    }
};

}  // namespace lingxi::fakes

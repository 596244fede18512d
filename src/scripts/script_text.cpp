/*
 * Turns typed text into checked GBK step lines, and a script into text and back. NonEmptyLines
 * splits the text, StorableOrWhy refuses what GBK or the stored format cannot keep, CheckLines
 * adds the caller's own check and numbers the first refusal, and ReadScriptText takes the first
 * line as the name.
 */
#include "scripts/script_text.h"

#include "base/codepage.h"
#include "scripts/script_list.h"

namespace lingxi {

std::vector<std::u16string> NonEmptyLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    // The `<=` lets the piece after the last newline be read; e.g. "a\r\n\r\nb" gives a and b, the
    // empty middle line dropped.
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        std::u16string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            lines.emplace_back(line);
        }
        start = end + 1;
    }
    return lines;
}

namespace {

Text Numbered(const LibraryTexts& texts, int number, const Text& why) {
    return texts.lineNumber + ToText(number) + texts.lineNumberEnd + why;
}

// The GBK form of a line that the stored format can keep, or why not.
std::optional<Text> StorableOrWhy(const std::u16string& typed, Text& out,
                                  const LibraryTexts& texts) {
    std::optional<Text> line = ExactGbk(typed);
    if (!line) {
        return texts.notGbk;
    }
    if (BreaksStoredFormat(*line)) {
        return texts.separatorInText;
    }
    out = std::move(*line);
    return std::nullopt;
}

}  // namespace

CheckedLines CheckLines(const std::vector<std::u16string>& lines, int firstNumber,
                        const LibraryTexts& texts, const ScriptLineCheck& checkLine) {
    CheckedLines checked;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        // Numbers count only the lines passed in, so they skip empty lines the user typed;
        // checkLine still gets the 0-based row.
        const int number = firstNumber + static_cast<int>(row);
        Text line;
        std::optional<Text> why = StorableOrWhy(lines[row], line, texts);
        if (!why && checkLine) {
            why = checkLine(static_cast<int>(row), line);
        }
        // Stops at the first refusal; the lines taken before it stay in `lines`, so callers must
        // look at `refusal` first.
        if (why) {
            checked.refusal = Numbered(texts, number, *why);
            return checked;
        }
        checked.lines.push_back(std::move(line));
    }
    return checked;
}

Text ScriptAsText(const Script& script) {
    Text text = script.name + "\r\n";
    for (const Text& line : script.lines) {
        text += line + "\r\n";
    }
    return text;
}

ScriptFromText ReadScriptText(std::u16string_view text, const LibraryTexts& texts,
                              const ScriptLineCheck& checkLine) {
    std::vector<std::u16string> lines = NonEmptyLines(text);
    if (lines.empty()) {
        return {std::nullopt, texts.noScriptText};
    }
    Text name;
    if (std::optional<Text> why = StorableOrWhy(lines.front(), name, texts)) {
        return {std::nullopt, Numbered(texts, 1, *why)};
    }
    lines.erase(lines.begin());
    if (lines.size() < 2) {
        return {std::nullopt, texts.tooFewLines};
    }
    CheckedLines checked = CheckLines(lines, 2, texts, checkLine);
    if (checked.refusal) {
        return {std::nullopt, std::move(checked.refusal)};
    }
    return {Script{std::move(name), std::move(checked.lines)}, std::nullopt};
}

}  // namespace lingxi

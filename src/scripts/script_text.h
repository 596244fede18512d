// A script as plain text, as users pass it around in chats and forums: its
// name on the first line, then its header and its steps, one a line. The
// same check serves the whole-script box, which holds the lines without
// the name: each line as a run would read it, "|" and "=" refused (the
// stored format keeps them as separators), and characters outside GBK
// refused (the settings file would keep them as "?").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "scripts/library_texts.h"
#include "scripts/script_record.h"

namespace lingxi {

// The fault of the line at `row` of a whole script (row 0: the header), as
// a run would say it, or nullopt for a line that a run takes.
using ScriptLineCheck = std::function<std::optional<Text>(int row, std::string_view line)>;

// The lines of a text, split at "\r\n" or "\n", the empty ones left out.
std::vector<std::u16string> NonEmptyLines(std::u16string_view text);

// A script's lines in GBK, or why one of them is refused: "第N行:" and the
// message, N counting from `firstNumber` for lines[0], as the user sees the
// text.
struct CheckedLines {
    TextList lines;
    std::optional<Text> refusal;
};
CheckedLines CheckLines(const std::vector<std::u16string>& lines, int firstNumber,
                        const LibraryTexts& texts, const ScriptLineCheck& checkLine);

// The script as text, every line ending in "\r\n" (GBK).
Text ScriptAsText(const Script& script);

// The script a text holds, or why it holds none: no text at all, a name
// that the stored format cannot keep, fewer than a header and one step, or
// a line refused as CheckLines refuses it (the name is line 1).
struct ScriptFromText {
    std::optional<Script> script;
    std::optional<Text> refusal;
};
ScriptFromText ReadScriptText(std::u16string_view text, const LibraryTexts& texts,
                              const ScriptLineCheck& checkLine);

}  // namespace lingxi

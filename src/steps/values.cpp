/*
 * Turns script text into values and back. IsValueName decides what counts as a name. FillInValues
 * walks a line character by character, expanding "$(name)" through the caller's valueOf and
 * passing each value through WriteLineCharacters, so that ",", "=" and "|" become their written
 * forms; ReadLineCharacters undoes that. ReadValueNumber parses whole numbers, which Holds uses to
 * compare two values as numbers when both parse and byte by byte otherwise. No state is kept
 * between calls.
 */
#include "steps/values.h"

#include <charconv>
#include <compare>

#include "base/codepage.h"

namespace lingxi::steps {
namespace {

struct WrittenCharacter {
    std::string_view character;
    const char* written;  // UTF-8
};

constexpr WrittenCharacter kWrittenCharacters[] = {
    {",", "{逗号}"},
    {"=", "{等号}"},
    {"|", "{竖线}"},
};

// Punctuation and symbols of the blocks that GBK reaches, which no name
// holds: Latin-1's signs, general punctuation up to the misc symbols, CJK
// punctuation, and the full-width forms' punctuation.
bool IsSymbol(char16_t c) {
    return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || c >= 0xFF5B;
}

bool IsNameCharacter(char16_t c) {
    // Inside ASCII only letters, digits and "_" count; beyond it every character outside
    // IsSymbol's blocks does, so u'中' (0x4E2D) is a name character while the full-width comma
    // (0xFF0C) is not.
    if (c < 0x80) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    }
    return !IsSymbol(c);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

bool IsValueName(std::string_view name) {
    // The name is judged after conversion to UTF-16, so a GBK double-byte character is checked as
    // one unit; only an ASCII digit is refused as the first character.
    const std::u16string wide = GbkToUtf16(name);
    if (wide.empty() || (wide.front() >= u'0' && wide.front() <= u'9')) {
        return false;
    }
    for (char16_t c : wide) {
        if (!IsNameCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool HoldsValueReference(std::string_view text) {
    return Find(text, "$(") > 0;
}

FilledLine FillInValues(std::string_view line,
                        const std::function<std::optional<Text>(const Text& name)>& valueOf) {
    FilledLine filled;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t length = CharLengthAt(line, at);
        // A "$" at the very end has nothing after it and is copied as it is; otherwise one whole
        // character, as CharLengthAt measures it, is copied.
        if (line[at] != '$' || at + 1 >= line.size()) {
            filled.line.append(line.substr(at, length));
            at += length;
            continue;
        }
        if (line[at + 1] == '$') {
            filled.line += '$';
            at += 2;
            continue;
        }
        // Without "(" or a later ")" the name stays empty, which IsValueName refuses; so "$(9a)"
        // and "$(x" give "$", and the rest is copied on from the next byte.
        const std::size_t close = line[at + 1] == '(' ? line.find(')', at + 2) : line.npos;
        const Text name = close == line.npos ? Text{} : Text(line.substr(at + 2, close - at - 2));
        if (!IsValueName(name)) {
            filled.line += '$';
            ++at;
            continue;
        }
        std::optional<Text> value = valueOf(name);
        // The first name without a value stops the fill: the line comes back empty, with that name
        // in missing.
        if (!value) {
            return {Text{}, name};
        }
        // With valueOf giving "1,2" for x, "a$(x)b" becomes "a1{逗号}2b" (the written form in GBK),
        // so the value stays one field.
        filled.line += WriteLineCharacters(*value);
        at = close + 1;
    }
    return filled;
}

Text WriteLineCharacters(std::string_view text) {
    // Each of the three characters in turn is replaced by its written form, converted from UTF-8
    // to GBK first.
    Text written(text);
    for (const WrittenCharacter& c : kWrittenCharacters) {
        written = Replace(written, c.character, Utf8ToGbk(c.written));
    }
    return written;
}

Text ReadLineCharacters(std::string_view text) {
    Text read(text);
    for (const WrittenCharacter& c : kWrittenCharacters) {
        // The reverse of WriteLineCharacters: each written form, in GBK, becomes its character
        // again.
        read = Replace(read, Utf8ToGbk(c.written), c.character);
    }
    return read;
}

std::optional<std::int64_t> ReadValueNumber(std::string_view text) {
    // Only spaces are trimmed. from_chars refuses empty text, a second sign and a value beyond 64
    // bits, all of which give nullopt: " +42 " gives 42, while "+-1" and "1x" give nullopt.
    text = Trimmed(text);
    // from_chars takes a "-" but no "+": one sign, either.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool Holds(std::string_view left, Comparison comparison, std::string_view right) {
    std::optional<std::int64_t> leftNumber = ReadValueNumber(left);
    std::optional<std::int64_t> rightNumber = ReadValueNumber(right);
    // When both sides are whole numbers, "10" is greater than "9". If either side is not, both
    // compare as texts, so "abc" against "10" is decided by their first bytes.
    const std::strong_ordering order =
        leftNumber && rightNumber ? *leftNumber <=> *rightNumber : left.compare(right) <=> 0;
    switch (comparison) {
        case Comparison::Equal:
            return order == 0;
        case Comparison::NotEqual:
            return order != 0;
        case Comparison::Less:
            return order < 0;
        case Comparison::Greater:
            return order > 0;
        case Comparison::NotLess:
            return order >= 0;
        case Comparison::NotGreater:
            return order <= 0;
    }
    // Reached only by a value outside the six named comparisons.
    return false;
}

}  // namespace lingxi::steps

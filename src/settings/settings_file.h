// The settings file: single keys of a small text file of the program's own
// format, one "[key]=value" line per key, lines joined by CR LF. Nothing is
// kept in memory: every read opens and reads the file, every write reads it,
// changes one line and replaces the whole file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "ports/files.h"

namespace lingxi {

class SettingsFile {
public:
    // `path` is the run directory, a backslash and the file's name.
    SettingsFile(Files& files, FilePath path) : files_(files), path_(std::move(path)) {}

    // The key's value, or the empty text when the key, its value or the file
    // is missing or cannot be opened. Creates an empty file when none exists.
    Text ReadValue(std::string_view key);
    // The same, but nullopt when the file cannot be opened: "no value" and
    // "could not look" are told apart.
    std::optional<Text> TryReadValue(std::string_view key);

    // Sets the key to the value; an empty value removes the key's line. A new
    // key becomes the first line. The file is replaced as a whole through a
    // temporary file beside it, so a failure leaves the old file intact; in a
    // folder where no new file can be made, it is rewritten in place, the
    // one way left. false when the file could not be read or written.
    bool WriteValue(std::string_view key, std::string_view value);

    // Whether a file or folder of the settings file's name exists.
    bool SettingsFileExists();

private:
    // The readable text of the file, or nullopt when it cannot be opened.
    std::optional<Text> ReadText();
    bool Replace(const Text& newText);

    Files& files_;
    FilePath path_;
};

}  // namespace lingxi

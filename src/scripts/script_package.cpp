#include "scripts/script_package.h"

#include <charconv>
#include <set>

#include "base/codepage.h"
#include "base/file_path.h"

namespace lingxi {
namespace {

constexpr std::string_view kFirstLine = "LingxiScript 1\r\n";
constexpr std::string_view kBreak = "\r\n";
constexpr std::string_view kScriptWord = "script";
constexpr std::string_view kPictureWord = "picture";
constexpr std::string_view kEndLine = "end\r\n";

// A reader over the file's bytes that never reads past them.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : rest_(bytes) {}

    bool Take(std::string_view expected) {
        if (!rest_.starts_with(expected)) {
            return false;
        }
        rest_.remove_prefix(expected.size());
        return true;
    }
    // The text up to the next "\r\n", which is passed; nullopt without one.
    std::optional<std::string_view> Line() {
        std::size_t end = rest_.find(kBreak);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + kBreak.size());
        return line;
    }
    // The next `count` bytes; nullopt when the file holds fewer.
    std::optional<std::string_view> Bytes(std::uint64_t count) {
        if (count > rest_.size()) {
            return std::nullopt;
        }
        std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// A length as the file writes it: decimal digits and nothing else, with no
// leading zero, so that a file has one spelling.
std::optional<std::uint64_t> Length(std::string_view digits) {
    std::uint64_t value = 0;
    if (digits.empty() || digits.size() > 12 || (digits.size() > 1 && digits[0] == '0')) {
        return std::nullopt;
    }
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// The words of a part's first line, split at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        std::size_t end = line.find(' ', start);
        words.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) {
            return words;
        }
        start = end + 1;
    }
}

// A name must also be GBK as the code page converts it: a lead byte before a
// byte that no GBK character has second would let that byte, a "/" say,
// through the name's check on its own.
bool IsPictureFileName(std::string_view name) {
    return !name.empty() && FileNameFault(name) == NameFault::None && name.find(',') == name.npos &&
           ExactGbk(GbkToUtf16(name)) == Text(name);
}

// A name as Windows compares file names: letters A to Z alike in either
// case. Folded as UTF-16, since a GBK character's second byte may look like
// an ASCII letter.
std::u16string FoldedFileName(std::string_view gbk) {
    std::u16string name = GbkToUtf16(gbk);
    for (char16_t& c : name) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return name;
}

PackageRead Refused(PackageFault fault, Text badName = {}) {
    return {std::nullopt, fault, std::move(badName)};
}

}  // namespace

std::string WritePackage(const ScriptPackage& package) {
    std::string bytes(kFirstLine);
    bytes += std::string(kScriptWord) + " " + std::to_string(package.scriptText.size()) + "\r\n";
    bytes += package.scriptText + "\r\n";
    for (const PackedPicture& picture : package.pictures) {
        bytes += std::string(kPictureWord) + " " + std::to_string(picture.name.size()) + " " +
                 std::to_string(picture.bytes.size()) + "\r\n";
        bytes += picture.name + picture.bytes + "\r\n";
    }
    bytes += kEndLine;
    return bytes;
}

PackageRead ReadPackage(std::string_view bytes) {
    if (bytes.size() > kMaxPackageBytes) {
        return Refused(PackageFault::TooLarge);
    }
    Cursor cursor(bytes);
    if (!cursor.Take(kFirstLine)) {
        return Refused(PackageFault::NotAPackage);
    }
    ScriptPackage package;
    // The script's part comes first and once.
    std::optional<std::string_view> head = cursor.Line();
    if (!head) {
        return Refused(PackageFault::Damaged);
    }
    std::vector<std::string_view> words = Words(*head);
    std::optional<std::uint64_t> scriptSize =
        words.size() == 2 && words[0] == kScriptWord ? Length(words[1]) : std::nullopt;
    if (!scriptSize) {
        return Refused(PackageFault::Damaged);
    }
    if (*scriptSize > kMaxPackageScriptBytes) {
        return Refused(PackageFault::TooLarge);
    }
    std::optional<std::string_view> script = cursor.Bytes(*scriptSize);
    if (!script || !cursor.Take(kBreak)) {
        return Refused(PackageFault::Damaged);
    }
    package.scriptText = Text(*script);
    std::set<std::u16string> names;
    while (!cursor.Take(kEndLine)) {
        head = cursor.Line();
        if (!head) {
            return Refused(PackageFault::Damaged);
        }
        words = Words(*head);
        if (words.size() != 3 || words[0] != kPictureWord) {
            return Refused(PackageFault::Damaged);
        }
        std::optional<std::uint64_t> nameSize = Length(words[1]);
        std::optional<std::uint64_t> pictureSize = Length(words[2]);
        if (!nameSize || !pictureSize) {
            return Refused(PackageFault::Damaged);
        }
        if (package.pictures.size() == kMaxPackagePictures) {
            return Refused(PackageFault::TooLarge);
        }
        std::optional<std::string_view> name = cursor.Bytes(*nameSize);
        std::optional<std::string_view> picture = cursor.Bytes(*pictureSize);
        if (!name || !picture || !cursor.Take(kBreak)) {
            return Refused(PackageFault::Damaged);
        }
        if (!IsPictureFileName(*name)) {
            return Refused(PackageFault::PictureName, Text(*name));
        }
        if (!names.insert(FoldedFileName(*name)).second) {
            return Refused(PackageFault::Damaged);
        }
        package.pictures.push_back({Text(*name), std::string(*picture)});
    }
    if (!cursor.AtEnd()) {
        return Refused(PackageFault::Damaged);
    }
    return {std::move(package), PackageFault::None, {}};
}

}  // namespace lingxi

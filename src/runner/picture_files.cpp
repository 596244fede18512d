/*
 * Turns a find step's picture name into files. A plain name is checked with one stamp lookup. A
 * wildcard name is split into folder and pattern, the folder is listed once, and the fitting
 * entries are sorted and joined back into full paths. Case folding covers the ASCII letters only.
 */
#include "runner/picture_files.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/codepage.h"

namespace lingxi {
namespace {

char16_t Folded(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

std::u16string FoldedName(std::u16string_view name) {
    std::u16string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

bool IsSeparator(char16_t unit) {
    return unit == u'\\' || unit == u'/';
}

}  // namespace

bool HasWildcards(std::string_view gbkName) {
    // Neither byte is ever the second byte of a GBK character.
    return gbkName.find_first_of("*?") != std::string_view::npos;
}

// Greedy matching with one point to go back to: the last star and where
// the name stood when it was met. Linear in the name for each star.
bool FitsWildcards(std::u16string_view pattern, std::u16string_view name) {
    // Example: "A*.BMP" against "a1.bmp": A fits a, and the star is noted with resume at 1. Then
    // "." fails on "1", so the star takes "1" and matching resumes at "."; the rest fits.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::u16string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || Folded(pattern[p]) == Folded(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left once the name is used up match nothing, so "A*" fits "A".
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

std::vector<NamedFile> PictureFilesNamed(Files& files, const FilePath& folder,
                                         std::string_view gbkName) {
    if (!HasWildcards(gbkName)) {
        FilePath path = JoinPath(folder, gbkName);
        if (std::optional<FileStamp> stamp = files.StampOf(path)) {
            return {{std::move(path), *stamp}};
        }
        return {};
    }
    // Converted before splitting because the second byte of a GBK character can equal a backslash,
    // which would be mistaken for a separator.
    const std::u16string name = GbkToUtf16(gbkName);
    // last stands just after the last separator, and folderPart keeps that separator. So
    // "sub\a*.bmp" gives "sub\" and "a*.bmp", and inFolder becomes folder plus "\sub".
    const auto last = std::find_if(name.rbegin(), name.rend(), IsSeparator).base();
    const std::u16string_view folderPart(name.data(),
                                         static_cast<std::size_t>(last - name.begin()));
    const std::u16string_view pattern(name.data() + folderPart.size(),
                                      name.size() - folderPart.size());
    if (folderPart.find_first_of(u"*?") != std::u16string_view::npos) {
        return {};
    }
    FilePath inFolder = folder;
    if (!folderPart.empty()) {
        inFolder += u'\\';
        inFolder += folderPart.substr(0, folderPart.size() - 1);
    }
    std::vector<FileEntry> fitting = files.FilesIn(inFolder);
    std::erase_if(fitting,
                  [&](const FileEntry& entry) { return !FitsWildcards(pattern, entry.name); });
    // Built only after erase_if, because these pointers point into fitting. Folding each name once
    // keeps the sort from folding on every comparison.
    std::vector<std::pair<std::u16string, FileEntry*>> byName;
    byName.reserve(fitting.size());
    for (FileEntry& entry : fitting) {
        byName.emplace_back(FoldedName(entry.name), &entry);
    }
    // Ties in folded name, such as "A.bmp" and "a.bmp", are ordered by code unit, capital first.
    std::sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second->name) < std::tie(b.first, b.second->name);
    });
    std::vector<NamedFile> named;
    named.reserve(byName.size());
    for (const auto& [folded, entry] : byName) {
        FilePath path = inFolder;
        path += u'\\';
        path += entry->name;
        named.push_back({std::move(path), entry->stamp});
    }
    return named;
}

}  // namespace lingxi

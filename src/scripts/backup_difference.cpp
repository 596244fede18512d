/*
 * Describes how a backup's scripts differ from today's by matching them on name and occurrence.
 * ByName groups each list's line lists by name, in list order. NamesWhere walks one list and hands
 * every script its occurrence index among same-named scripts, so the three predicates can ask
 * whether that copy exists on the other side and whether its lines match. AddPart joins the
 * non-empty parts, and NameList shortens each one to kNamesShown names plus a count.
 */
#include "scripts/backup_difference.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "base/codepage.h"

namespace lingxi {
namespace {

// Each name's scripts' lines, in list order.
std::map<Text, std::vector<const TextList*>> ByName(const std::vector<Script>& scripts) {
    std::map<Text, std::vector<const TextList*>> named;
    for (const Script& script : scripts) {
        // Stores pointers into `scripts`, so the map is valid only while that vector lives, here
        // within one BackupDifference call.
        named[script.name].push_back(&script.lines);
    }
    return named;
}

Text NameList(const TextList& names, const DifferenceTexts& texts) {
    Text list;
    // With names A to E this gives "A、B、C" and then "等5个".
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
        list += (i == 0 ? "" : texts.between) + names[i];
    }
    if (names.size() > kNamesShown) {
        list += texts.andOthers + ToText(static_cast<std::int64_t>(names.size())) + texts.count;
    }
    return list;
}

void AddPart(Text& said, const Text& label, const TextList& names, const DifferenceTexts& texts) {
    if (!names.empty()) {
        // Parts are separated by two spaces; the first part has no leading separator.
        said += (said.empty() ? "" : "  ") + label + NameList(names, texts);
    }
}

// The names of `scripts` in list order, each once, as `wanted` picks them.
template <typename Wanted>
TextList NamesWhere(const std::vector<Script>& scripts, Wanted wanted) {
    TextList names;
    std::map<Text, std::size_t> seen;
    for (const Script& script : scripts) {
        // nth counts earlier scripts of the same name: the first "甲" gets 0, the second 1.
        const std::size_t nth = seen[script.name]++;
        if (wanted(script.name, nth) &&
            std::find(names.begin(), names.end(), script.name) == names.end()) {
            names.push_back(script.name);
        }
    }
    return names;
}

}  // namespace

DifferenceTexts DifferenceTexts::Load() {
    return {Utf8ToGbk("比现在多:"), Utf8ToGbk("少:"), Utf8ToGbk("改动:"), Utf8ToGbk("和现在一样"),
            Utf8ToGbk("、"),        Utf8ToGbk("等"),  Utf8ToGbk("个")};
}

Text BackupDifference(const std::vector<Script>& backup, const std::vector<Script>& now,
                      const DifferenceTexts& texts) {
    const auto backupNamed = ByName(backup);
    const auto nowNamed = ByName(now);
    auto countIn = [](const auto& named, const Text& name) {
        auto found = named.find(name);
        return found == named.end() ? std::size_t{0} : found->second.size();
    };
    const TextList more = NamesWhere(
        backup, [&](const Text& name, std::size_t nth) { return nth >= countIn(nowNamed, name); });
    const TextList fewer = NamesWhere(
        now, [&](const Text& name, std::size_t nth) { return nth >= countIn(backupNamed, name); });
    const TextList changed = NamesWhere(backup, [&](const Text& name, std::size_t nth) {
        // at() cannot miss: the name comes from `backup` and nth is below its count in `now`. The
        // nth copies are compared line list by line list.
        return nth < countIn(nowNamed, name) &&
               *backupNamed.at(name)[nth] != *nowNamed.at(name)[nth];
    });
    Text said;
    AddPart(said, texts.more, more, texts);
    AddPart(said, texts.fewer, fewer, texts);
    AddPart(said, texts.changed, changed, texts);
    // "Same" only when all three parts are empty.
    return said.empty() ? texts.same : said;
}

}  // namespace lingxi

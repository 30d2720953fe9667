/*
 * Reads a grouped list into OtherSpelling rows and throws at the first fault. readListFile cuts
 * the text into groups and fields, a group's name becomes the kind of its lines, and a line joins
 * the result only after its key is checked against `oldNames` and the lines accepted before it.
 * Kind, spellings and reason are kept as views, so the table text must outlive the rows.
 */
#include "other_spellings.h"

#include <algorithm>
#include <array>
#include <string>

#include "list_file.h"
#include "zentok/translate.h"

namespace zentok::engine {

namespace {

constexpr std::array<std::string_view, 4> kKinds{"Latin form", "Greek form", "variant spelling", "new name"};
constexpr std::string_view kSpellingSeparator = ", ";

// Splits at the exact comma-space pair: "a, b" gives "a" and "b", while "a,b" stays one spelling.
// Empty pieces are kept, so "a, " gives "a" and "", which the caller then refuses.
std::vector<std::string_view> spellingsOf(std::string_view field) {
    std::vector<std::string_view> spellings;
    for (std::size_t start = 0;;) {
        const std::size_t end = field.find(kSpellingSeparator, start);
        spellings.push_back(field.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return spellings;
        start = end + kSpellingSeparator.size();
    }
}

}  // namespace

std::vector<OtherSpelling> parseOtherSpellings(std::string_view text, std::string_view file,
                                               const ReplaceSet& oldNames) {
    const std::vector<ListGroup> groups = readListFile(text, file);
    if (!groups[0].lines.empty())
        throw TableError(listFault(file, groups[0].lines[0].number, "a line before the first group"));
    std::vector<OtherSpelling> lines;
    for (std::size_t g = 1; g < groups.size(); ++g) {
        const ListGroup& group = groups[g];
        // Checked before the lines, so an unknown group name is refused even when the group is
        // empty.
        if (std::find(kKinds.begin(), kKinds.end(), group.name) == kKinds.end())
            throw TableError(listFault(file, group.number, "\"" + std::string(group.name) + "\" is no kind of spelling"));
        for (const ListLine& line : group.lines) {
            auto fault = [&](std::string_view what) { return TableError(listFault(file, line.number, what)); };
            if (line.fields.size() != 4)
                throw fault("a line is the translation, the traditional name, the spellings and why");
            const std::string_view key = line.fields[0], name = line.fields[1];
            for (const Rule& first : oldNames)
                if (first.left == key)
                    throw fault(first.right == name ? "old_names.txt has this key already"
                                                    : "old_names.txt has this key with the name " + first.right);
            // `lines` spans the groups, so repeating a key under another kind is refused as well.
            for (const OtherSpelling& earlier : lines)
                if (earlier.line.left == key) throw fault("the key is given twice");
            std::vector<std::string_view> spellings = spellingsOf(line.fields[2]);
            if (std::any_of(spellings.begin(), spellings.end(), [](std::string_view s) { return s.empty(); }))
                throw fault("an empty spelling");
            lines.push_back({Rule{std::string(key), std::string(name), {file, line.number}}, group.name,
                             std::move(spellings), line.fields[3]});
        }
    }
    // Known groups without lines get this far too, and then there is no line number to name.
    if (lines.empty()) throw TableError(std::string(file) + ": no line");
    return lines;
}

}  // namespace zentok::engine

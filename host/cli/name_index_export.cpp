/*
 * Builds the CSV export of a name table, translating each name as it goes, and words the one-line
 * summary. A single pass over the rows makes the text and raises the caller's counts, so the
 * export must run before the summary. Whether the table has given forms sets the number of
 * columns, for the header and the rows alike.
 */
#include "cli/name_index_export.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "zentok/translate.h"

namespace zentok::host {

namespace {

constexpr std::array<std::string_view, 4> header = {"原名", "译名", "错误", "提示"};
constexpr std::array<std::string_view, 2> givenHeader = {"所给译名", "一致"};

// A chosen form as typed in a spreadsheet cell, without the spaces around it.
std::string_view withoutSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

void appendField(std::string& out, std::string_view text, bool first) {
    if (!first) out += ',';
    out += '"';
    // A spreadsheet may take a cell that begins with one of these characters for a formula. The
    // apostrophe makes it text: =1+1 is written as "'=1+1".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) out += '\'';
    for (const char c : text) {
        // A quote inside the quoted field is doubled, so a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string withThousands(std::size_t n) {
    std::string digits = std::to_string(n);
    // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1, and reads 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string nameIndexExport(const NameTable& table, NameIndexCounts& counts) {
    // The UTF-8 byte-order mark, by which spreadsheets recognise the encoding.
    std::string out = "\xEF\xBB\xBF";
    bool first = true;
    for (std::string_view h : header) appendField(out, h, std::exchange(first, false));
    if (table.hasGivenForms)
        for (std::string_view h : givenHeader) appendField(out, h, false);
    out += "\r\n";

    ListTranslator translator;
    for (const NameRow& row : table.rows) {
        const Translation& t = translator.Translate(row.name);
        // An empty row keeps its line in the export but is not counted. The counts are added to,
        // never reset here.
        if (!row.name.empty()) ++counts.names;
        appendField(out, row.name, true);
        appendField(out, t.translated, false);
        appendField(out, t.error ? t.error->message : std::string_view(), false);
        std::string notes;
        if (t.notes)
            for (const std::string& note : *t.notes) notes += (notes.empty() ? "" : "\n") + note;
        appendField(out, notes, false);
        if (table.hasGivenForms) {
            // A missing second cell and a blank one are treated alike: both columns stay empty and
            // nothing is counted as differing.
            const std::string_view given = withoutSpaces(row.given ? std::string_view(*row.given) : std::string_view());
            std::string_view agrees;
            if (!given.empty()) {
                // An old name chosen differs from the scheme's form too: the
                // page's note says so, and that it is the old name.
                const bool same = given == t.translated;
                agrees = same ? "是" : "否";
                if (!same) ++counts.differing;
            }
            appendField(out, given, false);
            appendField(out, agrees, false);
        }
        out += "\r\n";
    }
    return out;
}

std::string nameIndexSummary(const NameIndexCounts& counts, bool hasGivenForms) {
    std::string text = withThousands(counts.names) + (counts.names == 1 ? " name" : " names");
    if (hasGivenForms)
        text += ", " + withThousands(counts.differing) + (counts.differing == 1 ? " differs" : " differ") +
                " from the given forms";
    return text;
}

}  // namespace zentok::host

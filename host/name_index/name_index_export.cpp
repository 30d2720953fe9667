/*
 * Turns a read index into CSV text and counts, in the same pass, what the summary line reports.
 * One translator serves the whole list, and the outcome of the form check decides both a row's
 * last two cells and its share in the counts. The counts are added to and not reset, so the export
 * needs fresh ones and has to run before the summary.
 */
#include "name_index/name_index_export.h"

#include <array>
#include <string_view>
#include <utility>

#include "name_index/form_check.h"
#include "zentok/translate.h"

namespace zentok::host {

namespace {

constexpr std::array<std::string_view, 4> header = {"原名", "译名", "错误", "提示"};
constexpr std::array<std::string_view, 2> givenHeader = {"所给译名", "一致"};

void appendField(std::string& out, std::string_view text, bool first) {
    if (!first) out += ',';
    out += '"';
    // The emptiness test comes first because front() on an empty view is undefined. The apostrophe
    // goes inside the quotes, so =A1 is written as "'=A1".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) out += '\'';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string withThousands(std::size_t n) {
    std::string digits = std::to_string(n);
    // Commas go in from the right, so the places still to come do not shift: 1234567 becomes
    // 1234,567 and then 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string nameIndexExport(const NameIndex& index, NameIndexCounts& counts) {
    std::string out = "\xEF\xBB\xBF";
    bool first = true;
    for (std::string_view h : header) appendField(out, h, std::exchange(first, false));
    if (index.hasGivenForms)
        for (std::string_view h : givenHeader) appendField(out, h, false);
    out += "\r\n";

    ListTranslator translator;
    for (const NameIndexRow& row : index.rows) {
        const Translation& t = translator.Translate(row.name);
        appendField(out, row.name, true);
        appendField(out, t.translated, false);
        appendField(out, t.error ? t.error->message : std::string_view(), false);
        std::string notes;
        if (t.notes)
            for (const std::string& note : *t.notes) notes += (notes.empty() ? "" : "\n") + note;
        appendField(out, notes, false);
        const FormCheck check = checkRow(row.name, t, row.given);
        if (!row.name.empty()) ++counts.names;
        if (check != FormCheck::none) ++counts.checked;
        if (check != FormCheck::none && !agrees(check)) ++counts.differing;
        if (index.hasGivenForms) {
            // A form beside an empty name checks as none, so it is left out here and not counted
            // above. Both cells are written even so, to keep the row as wide as the header.
            appendField(out, check == FormCheck::none ? std::string_view() : std::string_view(row.given), false);
            appendField(out, check == FormCheck::none ? "" : agrees(check) ? "是" : "否", false);
        }
        out += "\r\n";
    }
    return out;
}

std::string nameIndexSummary(const NameIndexCounts& counts, bool hasGivenForms) {
    std::string text = withThousands(counts.names) + (counts.names == 1 ? " name" : " names");
    if (hasGivenForms)
        text += ", " + withThousands(counts.checked) + " checked, " + withThousands(counts.differing) +
                (counts.differing == 1 ? " differs" : " differ") + " from the given forms";
    return text;
}

}  // namespace zentok::host

#include "name_index_export.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "zentok/translate.h"

namespace zentok::host {

namespace {

constexpr std::array<std::string_view, 4> header = {"原名", "译名", "错误", "提示"};
constexpr std::array<std::string_view, 2> givenHeader = {"所给译名", "一致"};

// The old-name note as the engine words it; the name stands between the marks.
constexpr std::string_view oldNameOpening = "若为名人或名地，可使用旧译名“";
constexpr std::string_view oldNameClosing = "”。";

void appendField(std::string& out, std::string_view text, bool first) {
    if (!first) out += ',';
    out += '"';
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) out += '\'';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::optional<std::string_view> oldNameOffered(const Translation& t) {
    if (!t.notes) return std::nullopt;
    for (const std::string& note : *t.notes) {
        const std::string_view n = note;
        if (n.starts_with(oldNameOpening) && n.ends_with(oldNameClosing) &&
            n.size() > oldNameOpening.size() + oldNameClosing.size())
            return n.substr(oldNameOpening.size(), n.size() - oldNameOpening.size() - oldNameClosing.size());
    }
    return std::nullopt;
}

std::string withThousands(std::size_t n) {
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string nameIndexExport(const NameTable& table, NameIndexCounts& counts) {
    std::string out = "\xEF\xBB\xBF";
    bool first = true;
    for (std::string_view h : header) appendField(out, h, std::exchange(first, false));
    if (table.hasGivenForms)
        for (std::string_view h : givenHeader) appendField(out, h, false);
    out += "\r\n";

    ListTranslator translator;
    for (const NameRow& row : table.rows) {
        const Translation& t = translator.Translate(row.name);
        if (!row.name.empty()) ++counts.names;
        appendField(out, row.name, true);
        appendField(out, t.translated, false);
        appendField(out, t.error ? t.error->message : std::string_view(), false);
        std::string notes;
        if (t.notes)
            for (const std::string& note : *t.notes) notes += (notes.empty() ? "" : "\n") + note;
        appendField(out, notes, false);
        if (table.hasGivenForms) {
            const std::string given = row.given.value_or("");
            std::string_view agrees;
            if (!given.empty()) {
                const bool same = given == t.translated || given == oldNameOffered(t);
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

#include "name_table.h"

#include <algorithm>
#include <cctype>

namespace zentok::host {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The offset of the first byte that does not belong to well-formed UTF-8
// (no overlong forms, no surrogates, nothing above U+10FFFF), if any.
std::optional<std::size_t> firstNonUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        if (i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (k == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) return i;
        }
        i += length;
    }
    return std::nullopt;
}

bool isHeaderCell(std::string_view cell) {
    if (cell == "原名") return true;
    std::string folded(cell);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
    return folded == "name";
}

std::string rowText(std::size_t row) { return "row " + std::to_string(row) + ": "; }

// Splits `text` into rows of cells. A quote opens a quoted field only at a
// field's start; elsewhere it is a character of the field, as in a name
// typed by hand.
std::variant<std::vector<std::vector<std::string>>, std::string> cellsOf(std::string_view text, char separator) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    const auto endRow = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        rows.push_back(std::move(row));
        row.clear();
    };
    while (i < text.size()) {
        if (rows.size() >= nameTableRowLimit) return "more than " + std::to_string(nameTableRowLimit) + " rows";
        if (cell.empty() && text[i] == '"') {
            const std::size_t opened = rows.size() + 1;
            for (++i;; ++i) {
                if (i == text.size()) return rowText(opened) + "a quoted field is not closed";
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i];
            }
            // Anything between the closing quote and the separator is kept.
            continue;
        }
        const char c = text[i++];
        if (c == separator) {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n') {
            endRow();
        } else if (c == '\r' && (i == text.size() || text[i] == '\n')) {
            if (i < text.size()) ++i;
            endRow();
        } else {
            cell += c;
        }
    }
    // The last row may lack its line end.
    if (!cell.empty() || !row.empty()) endRow();
    return rows;
}

}  // namespace

std::variant<NameTable, std::string> readNameTable(std::string_view text) {
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    if (const auto bad = firstNonUtf8(text)) {
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + *bad, '\n'));
        return "line " + std::to_string(line) + ": not UTF-8 text (byte " + std::to_string(*bad + 1) + " of the file)";
    }
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    const char separator = firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
    auto cells = cellsOf(text, separator);
    if (auto* wrong = std::get_if<std::string>(&cells)) return std::move(*wrong);
    auto& rows = std::get<std::vector<std::vector<std::string>>>(cells);

    NameTable table;
    std::size_t first = 0;
    if (!rows.empty() && isHeaderCell(rows[0][0])) {
        table.hasGivenForms = rows[0].size() > 1;
        first = 1;
    }
    table.rows.reserve(rows.size() - first);
    for (std::size_t r = first; r < rows.size(); ++r) {
        std::vector<std::string>& row = rows[r];
        if (row[0].size() > nameCellLimit)
            return rowText(r + 1) + "a name longer than " + std::to_string(nameCellLimit / 1024) + " KiB";
        NameRow name{std::move(row[0]), std::nullopt};
        if (row.size() > 1) {
            name.given = std::move(row[1]);
            table.hasGivenForms = true;
        }
        table.rows.push_back(std::move(name));
    }
    return table;
}

}  // namespace zentok::host

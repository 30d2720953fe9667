#include "cli/name_table.h"

#include <algorithm>
#include <cctype>

#include "zentok/utf8.h"

namespace zentok::host {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isHeaderCell(std::string_view cell) {
    // Spreadsheets keep the spaces typed around a heading.
    while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
    if (cell == "原名") return true;
    std::string folded(cell);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
    return folded == "name";
}

std::string rowText(std::size_t row) { return "row " + std::to_string(row) + ": "; }

// The kind of file, as the first line says: it runs to the first LF outside
// double quotes. A tab in it makes the file TSV; else a comma outside quotes
// makes it CSV; else the file is plain text, one name a line (0).
char separatorOf(std::string_view text) {
    bool quoted = false, comma = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        else if (c == '\n' && !quoted) break;
        else if (c == '\t') return '\t';
        else if (c == ',' && !quoted) comma = true;
    }
    return comma ? ',' : 0;
}

using Rows = std::vector<std::vector<std::string>>;

// Rows read before the reading stops: a header and one row past the limit,
// so that a list over the limit is refused, never cut short.
constexpr std::size_t rowsRead = nameTableRowLimit + 2;

// The cells of a row that are used: the name and the form already given.
// The others are read and let go, so that a row of millions of empty cells
// costs no memory.
constexpr std::size_t cellsKept = 2;

// Plain text: every line, up to LF or CRLF, is one name.
Rows linesOf(std::string_view text) {
    Rows rows;
    while (!text.empty() && rows.size() < rowsRead) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        rows.push_back({std::string(line)});
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return rows;
}

// Splits `text` into rows of cells (RFC 4180). A quote opens a quoted field
// only at a field's start; elsewhere it is a character of the field, as in a
// name typed by hand. CRLF inside a quoted field is one LF.
std::variant<Rows, std::string> cellsOf(std::string_view text, char separator) {
    Rows rows;
    std::vector<std::string> row;
    std::string cell;
    bool begun = false;
    std::size_t i = 0;
    const auto endCell = [&] {
        if (row.size() < cellsKept) row.push_back(std::move(cell));
        cell.clear();
    };
    const auto endRow = [&] {
        endCell();
        begun = false;
        rows.push_back(std::move(row));
        row.clear();
    };
    while (i < text.size() && rows.size() < rowsRead) {
        if (!begun && text[i] == '"') {
            const std::size_t opened = rows.size() + 1;
            begun = true;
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
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
                cell += text[i];
            }
            // Anything between the closing quote and the separator is kept.
            continue;
        }
        const char c = text[i++];
        if (c == separator) {
            endCell();
            begun = false;
        } else if (c == '\n') {
            endRow();
        } else if (c == '\r' && i < text.size() && text[i] == '\n') {
            ++i;
            endRow();
        } else {
            cell += c;
            begun = true;
        }
    }
    // The last row may lack its line end.
    if (begun || !row.empty()) endRow();
    return rows;
}

// A name stays one line of the page's input pane: a line break inside its
// cell becomes a space, so the row shows as refused where it stands.
std::string oneLine(std::string name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\r' && i + 1 < name.size() && name[i + 1] == '\n') continue;
        out += name[i] == '\r' || name[i] == '\n' ? ' ' : name[i];
    }
    return out;
}

}  // namespace

std::variant<NameTable, std::string> readNameTable(std::string_view text) {
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    if (text.find('\0') != std::string_view::npos) return std::string("not a text file (it holds NUL bytes)");
    if (const auto bad = utf8::firstIllFormed(text)) {
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + *bad, '\n'));
        return "line " + std::to_string(line) + ": not UTF-8 text (byte " + std::to_string(*bad + 1) + " of the file)";
    }
    const char separator = separatorOf(text);
    Rows rows;
    if (separator == 0) {
        rows = linesOf(text);
    } else {
        auto cells = cellsOf(text, separator);
        if (auto* wrong = std::get_if<std::string>(&cells)) return std::move(*wrong);
        rows = std::move(std::get<Rows>(cells));
    }

    NameTable table;
    const std::size_t first = !rows.empty() && isHeaderCell(rows[0][0]) ? 1 : 0;
    if (rows.size() - first > nameTableRowLimit) return "more than " + std::to_string(nameTableRowLimit) + " rows";
    table.rows.reserve(rows.size() - first);
    for (std::size_t r = first; r < rows.size(); ++r) {
        std::vector<std::string>& row = rows[r];
        if (row[0].size() > nameCellLimit)
            return rowText(r + 1) + "a name longer than " + std::to_string(nameCellLimit / 1024) + " KiB";
        NameRow name{oneLine(std::move(row[0])), std::nullopt};
        if (row.size() > 1) {
            name.given = std::move(row[1]);
            table.hasGivenForms = true;
        }
        table.rows.push_back(std::move(name));
    }
    return table;
}

}  // namespace zentok::host

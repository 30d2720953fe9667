// Reading a name index. The rules, for every program that reads one:
//
// Size: at most 5 MB (5 × 1024 × 1024 bytes) as stored, 100,000 rows below
//   the header, 64 KiB a cell that is used. Past any of them the file is
//   refused whole, never cut short.
// Encoding: UTF-8, with or without a byte-order mark (EF BB BF, skipped);
//   UTF-16 with its byte-order mark (FF FE little-endian, FE FF big-endian),
//   as spreadsheets save "Unicode text". Anything else (GBK, Latin-1, UTF-16
//   without its mark) is refused with the place of the first bad byte and
//   the advice to save the file as UTF-8. A NUL character marks a file that
//   is not text at all, and is refused.
// Line ends: LF, CRLF and a lone CR (older spreadsheets on a Mac) each end a
//   row, outside quotes and in. A line end at the very end of the file ends
//   the last row and adds none.
// The separator: tab, comma or semicolon (as spreadsheets save CSV in
//   locales where the comma is the decimal point), whichever stands outside
//   quotes in most of the first ten rows that are not empty; on a tie, tab
//   before comma before semicolon. So one name without a comma on the first
//   row does not make a list of pairs a plain list. With none of them, the
//   file is plain text: one name a line, no quoting.
// Quoting (CSV and TSV, RFC 4180): a cell that starts with " runs to the next
//   lone ", with "" standing for one "; text after its closing quote, up to
//   the separator, is kept as it stands. A " inside an unquoted cell is an
//   ordinary character, as in a name typed by hand. A quoted cell still open
//   at the end of the file is refused, with the row where it opened.
// The header: the first row is a header, and skipped, when its first cell is
//   a heading for names (原名, 原文, 名字, 名称, 人名, 地名, 外文名, name,
//   names, original, source), or its second cell a heading for forms (译名,
//   所给译名, 中文名, 中译名, 汉译, 译文, translation, chinese); cells are
//   compared trimmed as chosen forms are (below), Latin ones in any case.
// Cells: the first is the name, exactly as written (a space in it still
//   shows as a refusal), except that a line break inside it becomes one
//   space, so that every row stays one line of a list. The second is the
//   form already chosen, trimmed of spaces and invisible characters at both
//   ends; the file has a column of chosen forms when any row has a second
//   cell. Further cells are read and let go.
// Empty rows stay, as empty rows (a list keeps its lines where they were);
//   nothing counts them. A file with no name at all (empty, a byte-order mark
//   alone, a header alone, empty rows alone) is refused.
#include "name_index/name_index_file.h"

#include <array>
#include <utf8proc.h>

#include "zentok/utf8.h"

namespace zentok::host {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleMark = "\xFF\xFE";
constexpr std::string_view utf16BigMark = "\xFE\xFF";

void appendUtf8(std::string& out, char32_t c) {
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// UTF-16 after its mark as UTF-8; the failure is the first bad byte's place
// in the file (an unpaired surrogate, or an odd byte at the end).
std::variant<std::string, std::size_t> fromUtf16(std::string_view units, bool bigEndian) {
    std::string out;
    out.reserve(units.size() * 3 / 2);
    const auto unitAt = [&](std::size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(units[i]), b = static_cast<unsigned char>(units[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    for (std::size_t i = 0; i < units.size(); i += 2) {
        const std::size_t place = i + 3;  // after the mark, counted from 1
        if (i + 1 == units.size()) return place;
        const char16_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF) return place;
        if (unit < 0xD800 || unit > 0xDBFF) {
            appendUtf8(out, unit);
            continue;
        }
        if (i + 3 >= units.size()) return place;
        const char16_t low = unitAt(i + 2);
        if (low < 0xDC00 || low > 0xDFFF) return place;
        appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        i += 2;
    }
    return out;
}

// LF for every line end: CRLF and a lone CR alike.
std::string withLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
    }
    return out;
}

// The file's text as UTF-8 with LF line ends, or why it has none.
std::variant<std::string, NameIndexProblem> textOf(std::string_view bytes) {
    using Kind = NameIndexProblem::Kind;
    std::string text;
    if (bytes.starts_with(utf16LittleMark) || bytes.starts_with(utf16BigMark)) {
        auto decoded = fromUtf16(bytes.substr(2), bytes.starts_with(utf16BigMark));
        if (const auto* bad = std::get_if<std::size_t>(&decoded)) return NameIndexProblem{Kind::notUtf16, 0, *bad};
        text = std::move(std::get<std::string>(decoded));
    } else {
        const std::size_t skipped = bytes.starts_with(utf8Mark) ? utf8Mark.size() : 0;
        bytes.remove_prefix(skipped);
        // A binary file is seldom UTF-8 either; its NUL bytes say more.
        if (bytes.find('\0') != std::string_view::npos) return NameIndexProblem{Kind::notText};
        if (const auto bad = utf8::firstIllFormed(bytes)) return NameIndexProblem{Kind::notUtf8, 0, skipped + *bad + 1};
        text.assign(bytes);
    }
    if (text.find('\0') != std::string::npos) return NameIndexProblem{Kind::notText};
    return withLineFeeds(text);
}

// How many of the first ten rows that are not empty hold each separator
// outside quotes; the most wins, tab before comma before semicolon.
char separatorOf(std::string_view text) {
    constexpr std::array<char, 3> candidates = {'\t', ',', ';'};
    std::array<std::size_t, 3> rowsWith{};
    std::array<bool, 3> inRow{};
    bool quoted = false, empty = true;
    std::size_t rows = 0;
    const auto endRow = [&] {
        if (!empty) {
            ++rows;
            for (std::size_t k = 0; k < candidates.size(); ++k) rowsWith[k] += inRow[k];
        }
        inRow = {};
        empty = true;
    };
    for (std::size_t i = 0; i < text.size() && rows < 10; ++i) {
        const char c = text[i];
        if (c == '"') quoted = !quoted;
        if (c == '\n' && !quoted) {
            endRow();
            continue;
        }
        empty = false;
        for (std::size_t k = 0; k < candidates.size(); ++k)
            if (c == candidates[k] && !quoted) inRow[k] = true;
    }
    endRow();
    std::size_t best = 0;
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (rowsWith[k] > rowsWith[best]) best = k;
    return rowsWith[best] > 0 ? candidates[best] : 0;
}

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// Rows read before the reading stops: a header and one row past the limit,
// so that a list over the limit is refused, never cut short.
constexpr std::size_t rowsRead = nameIndexRowLimit + 2;

// The cells of a row that are used: the name and the form already chosen.
// The others are read and let go, so that a row of millions of empty cells
// costs no memory.
constexpr std::size_t cellsKept = 2;

Rows linesOf(std::string_view text) {
    Rows rows;
    while (!text.empty() && rows.size() < rowsRead) {
        const std::size_t end = text.find('\n');
        rows.push_back({std::string(text.substr(0, end))});
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return rows;
}

std::variant<Rows, NameIndexProblem> cellsOf(std::string_view text, char separator) {
    Rows rows;
    Row row;
    std::string cell;
    bool begun = false;
    std::size_t i = 0;
    const auto endCell = [&] {
        if (row.size() < cellsKept) row.push_back(std::move(cell));
        cell.clear();
        begun = false;
    };
    const auto endRow = [&] {
        endCell();
        rows.push_back(std::move(row));
        row.clear();
    };
    while (i < text.size() && rows.size() < rowsRead) {
        if (!begun && text[i] == '"') {
            const std::size_t opened = rows.size() + 1;
            begun = true;
            for (++i;; ++i) {
                if (i == text.size()) return NameIndexProblem{NameIndexProblem::Kind::openQuote, opened};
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
            continue;
        }
        const char c = text[i++];
        if (c == separator) {
            endCell();
        } else if (c == '\n') {
            endRow();
        } else {
            cell += c;
            begun = true;
        }
    }
    if (begun || !row.empty()) endRow();
    return rows;
}

bool isInvisible(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
        return true;
    default:
        return c == 0x85;
    }
}

// Latin letters of a heading in lower case; others as they are.
std::string foldedHeading(std::string_view cell) {
    std::string folded(trimmedForm(cell));
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool isHeader(const Row& row) {
    static constexpr std::array<std::string_view, 11> nameHeadings = {
        "原名", "原文", "名字", "名称", "人名", "地名", "外文名", "name", "names", "original", "source"};
    static constexpr std::array<std::string_view, 8> formHeadings = {
        "译名", "所给译名", "中文名", "中译名", "汉译", "译文", "translation", "chinese"};
    const auto among = [](const auto& headings, const std::string& cell) {
        for (std::string_view heading : headings)
            if (cell == heading) return true;
        return false;
    };
    return among(nameHeadings, foldedHeading(row[0])) || (row.size() > 1 && among(formHeadings, foldedHeading(row[1])));
}

std::string oneLine(std::string name) {
    for (char& c : name)
        if (c == '\n') c = ' ';
    return name;
}

}  // namespace

std::string_view problemCode(NameIndexProblem::Kind kind) {
    using Kind = NameIndexProblem::Kind;
    switch (kind) {
    case Kind::tooLarge: return "too-large";
    case Kind::notText: return "not-text";
    case Kind::notUtf8: return "not-utf8";
    case Kind::notUtf16: return "not-utf16";
    case Kind::openQuote: return "open-quote";
    case Kind::tooManyRows: return "too-many-rows";
    case Kind::longCell: return "long-cell";
    case Kind::noNames: return "no-names";
    }
    return "";
}

std::string_view trimmedForm(std::string_view form) {
    char32_t c;
    while (!form.empty()) {
        const std::size_t length = utf8::decode(form, 0, c);
        if (length == 0 || !isInvisible(c)) break;
        form.remove_prefix(length);
    }
    while (!form.empty()) {
        std::size_t start = form.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(form[start]) & 0xC0) == 0x80) --start;
        if (utf8::decode(form, start, c) != form.size() - start || !isInvisible(c)) break;
        form.remove_suffix(form.size() - start);
    }
    return form;
}

std::variant<NameIndex, NameIndexProblem> readNameIndex(std::string_view bytes) {
    using Kind = NameIndexProblem::Kind;
    if (bytes.size() > nameIndexByteLimit) return NameIndexProblem{Kind::tooLarge};
    auto decoded = textOf(bytes);
    if (auto* problem = std::get_if<NameIndexProblem>(&decoded)) return *problem;
    const std::string& text = std::get<std::string>(decoded);

    const char separator = separatorOf(text);
    Rows rows;
    if (separator == 0) {
        rows = linesOf(text);
    } else {
        auto cells = cellsOf(text, separator);
        if (auto* problem = std::get_if<NameIndexProblem>(&cells)) return *problem;
        rows = std::move(std::get<Rows>(cells));
    }

    const std::size_t first = !rows.empty() && isHeader(rows[0]) ? 1 : 0;
    if (rows.size() - first > nameIndexRowLimit) return NameIndexProblem{Kind::tooManyRows};
    NameIndex index;
    index.rows.reserve(rows.size() - first);
    bool anyName = false;
    for (std::size_t r = first; r < rows.size(); ++r) {
        Row& row = rows[r];
        for (const std::string& cell : row)
            if (cell.size() > nameIndexCellLimit) return NameIndexProblem{Kind::longCell, r + 1};
        NameIndexRow read{oneLine(std::move(row[0])), {}};
        if (row.size() > 1) {
            read.given = trimmedForm(row[1]);
            index.hasGivenForms = true;
        }
        anyName = anyName || !read.name.empty();
        index.rows.push_back(std::move(read));
    }
    if (!anyName) return NameIndexProblem{Kind::noNames};
    return index;
}

}  // namespace zentok::host

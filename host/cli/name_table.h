#pragma once
// An editor's list of names as a spreadsheet saves it: plain text (one name
// a line), CSV or TSV, in UTF-8 with or without a byte-order mark, with CRLF
// or LF line ends and quoted fields that hold commas, quotes and line breaks.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zentok::host {

// What one list may hold: far more than any index of names, and little
// enough that the whole list and its answers fit in memory at once.
inline constexpr std::size_t nameTableRowLimit = 100'000;
inline constexpr std::size_t nameTableByteLimit = 5 * 1024 * 1024;
// One name: the bound of one line of plain input.
inline constexpr std::size_t nameCellLimit = 64 * 1024;

struct NameRow {
    std::string name;                 // the first column
    std::optional<std::string> given; // the second column, the form already chosen
};

struct NameTable {
    std::vector<NameRow> rows;  // the header left out; an empty line is an empty row
    bool hasGivenForms = false; // some row below the header has a second column
};

// Reads the bytes of one list by the page's rules (web/name_index.js says
// them in full): the first line decides the kind, TSV for a tab, CSV for a
// comma outside quotes, else one name a line. A first row whose first cell is
// 原名 or "name" (in any case, spaces around it aside) is a header. Returns the table, or what is wrong with
// the text ("row 12: a quoted field is not closed").
std::variant<NameTable, std::string> readNameTable(std::string_view text);

}  // namespace zentok::host

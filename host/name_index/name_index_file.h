#pragma once
// An editor's name index, as a spreadsheet or a text editor saves it, read
// into rows: the one reading the command line (`translate --csv`), the
// desktop page (POST /name-index), the browser-only site (its module) and
// the Python module share. The rules are written at the top of
// name_index_file.cpp.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zentok::host {

// What one index may hold: far more than any book's index, and little
// enough that the whole list and its answers fit in memory at once.
inline constexpr std::size_t nameIndexByteLimit = 5 * 1024 * 1024;
inline constexpr std::size_t nameIndexRowLimit = 100'000;
// One cell: the bound of one line of plain input.
inline constexpr std::size_t nameIndexCellLimit = 64 * 1024;

struct NameIndexRow {
    std::string name;   // the first cell, one line (a line break in it is a space)
    std::string given;  // the second cell, trimmed; empty where none is given
};

struct NameIndex {
    std::vector<NameIndexRow> rows;  // the header left out; an empty line is an empty row
    bool hasGivenForms = false;      // the file has a second column
};

// Why a file cannot be read. Each program words it in its own language.
struct NameIndexProblem {
    enum class Kind {
        tooLarge,     // more than nameIndexByteLimit bytes
        notText,      // NUL characters: a binary file
        notUtf8,      // neither UTF-8 nor UTF-16 with a byte-order mark
        notUtf16,     // a UTF-16 byte-order mark, then no valid UTF-16
        openQuote,    // a quoted cell not closed by the end of the file
        tooManyRows,  // more than nameIndexRowLimit rows below the header
        longCell,     // a name or form past nameIndexCellLimit
        noNames,      // empty, a header alone, or empty rows alone
    };
    Kind kind;
    std::size_t row = 0;   // openQuote, longCell: the row, counted from 1 with the header
    std::size_t byte = 0;  // notUtf8, notUtf16: the first bad byte, counted from 1
};

// The short name of a problem, as the JSON records give it ("open-quote").
std::string_view problemCode(NameIndexProblem::Kind kind);

// The rows of `bytes`, a whole file, or why it cannot be read.
std::variant<NameIndex, NameIndexProblem> readNameIndex(std::string_view bytes);

// A chosen form as a reader sees it: without the spaces and invisible
// characters (Unicode's White_Space, Cc and Cf) at either end, which input
// methods and spreadsheets leave there unseen.
std::string_view trimmedForm(std::string_view form);

}  // namespace zentok::host

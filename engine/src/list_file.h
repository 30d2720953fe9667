#pragma once
// The lists that describe the engine rather than rules (the stages, the
// screening sets, the special inputs) share one line format: a line that
// begins with "//" is a comment and a blank line is skipped; any other line
// is fields separated by TABs, a run of TABs counting as one so that columns
// can be aligned (a line of TABs alone is blank). Nothing else is trimmed. A line that begins with "=== "
// opens a group, named by the rest of that line.
#include <string>
#include <string_view>
#include <vector>

namespace zentok::engine {

struct ListLine {
    int number = 0;  // in the file, from 1
    std::vector<std::string_view> fields;
};

struct ListGroup {
    std::string_view name;  // empty for the lines before the first "=== " line
    int number = 0;         // the line that opens it; 0 for the lines before the first
    std::vector<ListLine> lines;
};

// Every group in file order; the first one, unnamed, holds the lines before
// the first "=== " line and is always there, possibly empty. Throws
// TableError for a carriage return (a file saved with Windows line ends).
std::vector<ListGroup> readListFile(std::string_view text, std::string_view file);

// "FILE:LINE: what" as a TableError message.
std::string listFault(std::string_view file, int line, std::string_view what);

}  // namespace zentok::engine

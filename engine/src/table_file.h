#pragma once
// A table file holds the texts of one stage table, one text per set, each set
// opened by a line that begins with "=== ". What stands before the first
// such line is a preamble for the reader.
#include <string_view>
#include <vector>

namespace zentok::engine {

struct TableFile {
    std::string_view preamble;
    std::vector<std::string_view> setTexts;
    std::vector<int> setFirstLines;  // the file's line (from 1) on which each set text begins
};

TableFile splitTableFile(std::string_view file);

}  // namespace zentok::engine

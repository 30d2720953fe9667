/*
 * Splits a table text into groups of lines and each line into tab-separated fields, keeping line
 * numbers for error messages. Group names and fields are views into `text`, which must therefore
 * outlive the result.
 */
#include "list_file.h"

#include "zentok/translate.h"

namespace zentok::engine {

namespace {
constexpr std::string_view kGroupMarker = "=== ";
}

std::string listFault(std::string_view file, int line, std::string_view what) {
    return std::string(file) + ":" + std::to_string(line) + ": " + std::string(what);
}

std::vector<ListGroup> readListFile(std::string_view text, std::string_view file) {
    // The first group takes the lines before any marker, so there is always a last group to add
    // to, and an empty text still gives one group.
    std::vector<ListGroup> groups(1);
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;

        // A stray carriage return would end up inside the last field, where
        // no one sees it: a phrase that never matches, a title with a
        // control character in it.
        if (line.find('\r') != std::string_view::npos)
            throw TableError(listFault(file, number, "carriage return (save the file with Unix line ends)"));
        if (line.starts_with(kGroupMarker)) {
            groups.push_back({line.substr(kGroupMarker.size()), number, {}});
            continue;
        }
        if (line.empty() || line.starts_with("//")) continue;
        ListLine read{number, {}};
        std::size_t at = 0;
        while (at < line.size()) {
            std::size_t tab = line.find('\t', at);
            if (tab == std::string_view::npos) tab = line.size();
            // A run of tabs separates like a single one: "a", two tabs, "b" gives two fields. No
            // field is ever empty, and a line of tabs alone is dropped.
            if (tab > at) read.fields.push_back(line.substr(at, tab - at));
            at = tab + 1;
        }
        if (!read.fields.empty()) groups.back().lines.push_back(std::move(read));
    }
    return groups;
}

}  // namespace zentok::engine

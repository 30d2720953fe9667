/*
 * Cuts a table file into its preamble and set texts in one pass over the lines, without copying:
 * the results are views into `file`.
 */
#include "table_file.h"

namespace zentok::engine {

namespace {
constexpr std::string_view kSetMarker = "=== ";
}

TableFile splitTableFile(std::string_view file) {
    TableFile out;
    std::size_t textStart = 0;
    bool inSet = false;
    std::size_t lineStart = 0;
    int lineNumber = 1;
    auto close = [&](std::size_t end) {
        std::string_view text = file.substr(textStart, end - textStart);
        if (inSet)
            out.setTexts.push_back(text);
        else
            out.preamble = text;
    };
    while (lineStart < file.size()) {
        std::size_t lineEnd = file.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = file.size();
        if (file.substr(lineStart).starts_with(kSetMarker)) {
            close(lineStart);
            inSet = true;
            // A marker line that ends the file without a newline gets an empty set text; one past
            // the end would make substr throw.
            textStart = lineEnd == file.size() ? lineEnd : lineEnd + 1;
            out.setFirstLines.push_back(lineNumber + 1);
        }
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    // The last text has no marker after it to close it.
    close(file.size());
    return out;
}

}  // namespace zentok::engine

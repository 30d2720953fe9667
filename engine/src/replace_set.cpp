/*
 * Turns replace-set text into ordered rules: each line is stripped of TABs and split at the
 * separator into its two sides, and several texts become a table with one set per text, in the
 * same order. The rules keep only a view of the file name, so its storage must outlive them.
 */
#include "replace_set.h"

namespace zentok::engine {

namespace {

std::string withoutTabs(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line)
        if (c != '\t') out.push_back(c);
    return out;
}

}  // namespace

ReplaceSet parseReplaceSetWithSymbol(std::string_view text, std::string_view separator, std::string_view file,
                                     int firstLine) {
    if (separator.empty()) throw TableError(std::string(kReplaceSetInvalid));
    ReplaceSet rules;
    std::size_t start = 0;
    // Counted in the loop header so that skipped lines count too: with firstLine 5, a rule after
    // two comment lines gets 7.
    for (int line = firstLine; start <= text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;

        if (raw.find("//") != std::string_view::npos) continue;
        if (raw.find(separator) == std::string_view::npos) continue;
        std::string rule = withoutTabs(raw);
        std::size_t at = rule.find(separator);
        // The search resumes after the first separator: "a→b→c" throws, while "a→" passes with an
        // empty right side.
        if (rule.find(separator, at + separator.size()) != std::string::npos)
            throw TableError(std::string(kReplaceSetInvalid));
        rules.push_back({rule.substr(0, at), rule.substr(at + separator.size()), {file, line}});
    }
    return rules;
}

StageTable ParseReplaceSets(const std::vector<std::string_view>& texts, std::string_view file,
                            const std::vector<int>& firstLines) {
    StageTable sets;
    sets.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        sets.push_back(parseReplaceSetWithSymbol(texts[i], kArrow, file, i < firstLines.size() ? firstLines[i] : 1));
    return sets;
}

}  // namespace zentok::engine

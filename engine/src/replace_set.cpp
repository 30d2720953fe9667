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

ReplaceSet parseReplaceSetWithSymbol(std::string_view text, std::string_view separator) {
    if (separator.empty()) throw TableError(std::string(kReplaceSetInvalid));
    ReplaceSet rules;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;

        if (raw.find("//") != std::string_view::npos) continue;
        if (raw.find(separator) == std::string_view::npos) continue;
        std::string line = withoutTabs(raw);
        std::size_t at = line.find(separator);
        if (line.find(separator, at + separator.size()) != std::string::npos)
            throw TableError(std::string(kReplaceSetInvalid));
        rules.push_back({line.substr(0, at), line.substr(at + separator.size())});
    }
    return rules;
}

StageTable ParseReplaceSets(const std::vector<std::string_view>& texts) {
    StageTable sets;
    sets.reserve(texts.size());
    for (std::string_view text : texts) sets.push_back(parseReplaceSetWithSymbol(text, kArrow));
    return sets;
}

}  // namespace zentok::engine

#pragma once
// The stage list (stages.txt): which table each stage applies, how, and
// what the page and the documents call it.
#include <string_view>
#include <vector>

namespace zentok::engine {

enum class StageKind {
    patterns,   // pattern replacement (replace_stage.h)
    syllables,  // syllable mapping (syllable_stage.h)
};

struct StageEntry {
    int number = 0;          // from 1, in the order the stages run
    std::string_view name;   // the table as an explanation names it, such as "accentSets"
    std::string_view file;   // the table file, such as "accent.txt"
    StageKind kind = StageKind::patterns;
    std::string_view title;  // such as "重音统一"
};

// Throws TableError naming the file and line for a malformed or inconsistent
// list: numbers not 1, 2, 3 and so on, a name or a table given twice, an
// unknown kind, a missing title, or no stage at all.
std::vector<StageEntry> parseStageList(std::string_view text, std::string_view file);

}  // namespace zentok::engine

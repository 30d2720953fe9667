#pragma once
// Every built-in table, parsed from the texts carried in the executable.
#include <string_view>
#include <vector>

#include "other_spellings.h"
#include "replace_set.h"
#include "screening.h"
#include "special_inputs.h"
#include "stage_list.h"

namespace zentok::engine {

// A stage as the stage list describes it, with the rules of its table.
struct StageTables : StageEntry {
    StageTable sets;
};

struct Tables {
    std::vector<StageTables> stages;  // in the order they run
    ReplaceSet oldNames;
    std::vector<OtherSpelling> otherSpellings;  // the second table of old names
    ReplaceSet lookAlikes;  // not a stage: the pairs that the mixed-script note names
    std::vector<ScreeningSet> screeningSets;  // in the order they are checked
    std::vector<SpecialInput> specialInputs;

    // The rules of the stage whose table is `file`; TableError for a file no stage applies.
    const StageTable& stageSets(std::string_view file) const;
};

// Throws TableError naming the file for a missing or malformed table, and
// for a table file that nothing reads.
Tables loadBuiltinTables();

}  // namespace zentok::engine

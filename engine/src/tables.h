#pragma once
// Every built-in table, parsed from the texts carried in the executable.
#include "replace_set.h"

namespace zentok::engine {

struct Tables {
    StageTable accentSets, lowerCaseSets, latinSets, greekSets, nasalSets;
    StageTable syllableSets;
    StageTable nasalMergeSets, enContractSets, glideSets;
    ReplaceSet oldNames;
    ReplaceSet lookAlikes;  // not a stage: the pairs that the mixed-script note names
};

// Throws TableError naming the file for a missing or malformed table.
Tables loadBuiltinTables();

}  // namespace zentok::engine

#include "tables.h"

#include <algorithm>
#include <span>

#include "embedded_file.h"
#include "table_file.h"

namespace zentok::engine {

std::span<const EmbeddedFile> builtinTables();

namespace {

std::string_view builtinText(std::string_view name) {
    auto files = builtinTables();
    auto it = std::find_if(files.begin(), files.end(), [&](const EmbeddedFile& f) { return f.name == name; });
    if (it == files.end()) throw TableError("missing table " + std::string(name));
    return it->data;
}

// `name` must outlive the tables: the rules keep it as their source.
StageTable stageTable(std::string_view name) {
    TableFile file = splitTableFile(builtinText(name));
    try {
        if (!parseReplaceSetWithSymbol(file.preamble, kArrow).empty())
            throw TableError(std::string(kReplaceSetInvalid));
        return ParseReplaceSets(file.setTexts, name, file.setFirstLines);
    } catch (const TableError& e) {
        throw TableError(std::string(e.what()) + " (" + std::string(name) + ")");
    }
}

}  // namespace

Tables loadBuiltinTables() {
    Tables t;
    try {
        t.oldNames = parseReplaceSetWithSymbol(builtinText("old_names.txt"), "~", "old_names.txt");
    } catch (const TableError& e) {
        throw TableError(std::string(e.what()) + " (old_names.txt)");
    }
    try {
        t.lookAlikes = parseReplaceSetWithSymbol(builtinText("look_alike.txt"), kArrow, "look_alike.txt");
    } catch (const TableError& e) {
        throw TableError(std::string(e.what()) + " (look_alike.txt)");
    }
    t.syllableSets = stageTable("syllable.txt");
    t.nasalMergeSets = stageTable("nasal_merge.txt");
    t.enContractSets = stageTable("en_contract.txt");
    t.glideSets = stageTable("glide.txt");
    t.accentSets = stageTable("accent.txt");
    t.lowerCaseSets = stageTable("lower_case.txt");
    t.latinSets = stageTable("latin.txt");
    t.greekSets = stageTable("greek.txt");
    t.nasalSets = stageTable("nasal.txt");
    return t;
}

}  // namespace zentok::engine

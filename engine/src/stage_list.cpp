/*
 * Reads the stage list into entries in running order, refusing the whole list at the first line
 * that breaks a rule. Each line is checked against the entries accepted before it, both for its
 * number and for repeats.
 */
#include "stage_list.h"

#include "list_file.h"
#include "zentok/translate.h"

namespace zentok::engine {

std::vector<StageEntry> parseStageList(std::string_view text, std::string_view file) {
    const std::vector<ListGroup> groups = readListFile(text, file);
    if (groups.size() > 1) throw TableError(listFault(file, groups[1].number, "the stage list has no groups"));
    std::vector<StageEntry> stages;
    for (const ListLine& line : groups[0].lines) {
        auto fault = [&](std::string_view what) { return TableError(listFault(file, line.number, what)); };
        if (line.fields.size() != 5) throw fault("a stage has five columns: number, name, table, kind, title");
        const auto& f = line.fields;
        // Compared as text, not as a number: after two stages the third line must say exactly "3",
        // so "03" is refused as well as "4".
        const std::string expected = std::to_string(stages.size() + 1);
        if (f[0] != expected) throw fault("stage number " + std::string(f[0]) + " where " + expected + " is due");
        StageEntry stage{static_cast<int>(stages.size()) + 1, f[1], f[2], StageKind::patterns, f[4]};
        if (f[3] == "syllables")
            stage.kind = StageKind::syllables;
        else if (f[3] != "patterns")
            throw fault("unknown kind \"" + std::string(f[3]) + "\" (patterns or syllables)");
        // Tables::stageSets finds a stage by its table file and returns the first match, which is
        // unambiguous only because no file occurs twice.
        for (const StageEntry& earlier : stages) {
            if (earlier.name == stage.name) throw fault("the name " + std::string(stage.name) + " is given twice");
            if (earlier.file == stage.file) throw fault("the table " + std::string(stage.file) + " is given twice");
        }
        stages.push_back(stage);
    }
    if (stages.empty()) throw TableError(std::string(file) + ": no stage");
    return stages;
}

}  // namespace zentok::engine

/*
 * Loads the embedded tables into one Tables value, handing each file to its parser and checking
 * the files against the stage list. Any fault ends the load with a TableError, so no partly filled
 * value is returned. Many parsed entries are views into the embedded texts rather than copies.
 */
#include "tables.h"

#include <algorithm>
#include <span>

#include "embedded_file.h"
#include "table_file.h"

namespace zentok::engine {

std::span<const EmbeddedFile> builtinTables();

namespace {

constexpr std::string_view kStageList = "stages.txt";
constexpr std::string_view kOldNames = "old_names.txt";
constexpr std::string_view kOtherSpellings = "old_names_other_spellings.txt";
constexpr std::string_view kLookAlikes = "look_alike.txt";
constexpr std::string_view kScreening = "screening.txt";
constexpr std::string_view kSpecialInputs = "special_inputs.txt";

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
        // The preamble is parsed like a set and must yield no rule, so a rule written above the
        // first "=== " line is refused instead of being dropped silently.
        if (!parseReplaceSetWithSymbol(file.preamble, kArrow).empty())
            throw TableError(std::string(kReplaceSetInvalid));
        return ParseReplaceSets(file.setTexts, name, file.setFirstLines);
    } catch (const TableError& e) {
        // Adds the file name to whatever was thrown above, including the preamble's own error.
        throw TableError(std::string(e.what()) + " (" + std::string(name) + ")");
    }
}

// For files without set markers: the whole text is one set, with "~" between the sides for old
// names and kArrow for look-alikes.
ReplaceSet wholeFileSet(std::string_view name, std::string_view separator) {
    try {
        return parseReplaceSetWithSymbol(builtinText(name), separator, name);
    } catch (const TableError& e) {
        throw TableError(std::string(e.what()) + " (" + std::string(name) + ")");
    }
}

// Every file carried is read by something: a table added to the folder but
// not to the stage list would otherwise be left out without a word.
void checkEveryFileIsRead(const Tables& t) {
    for (const EmbeddedFile& f : builtinTables()) {
        const bool read = f.name == kStageList || f.name == kOldNames || f.name == kOtherSpellings ||
                          f.name == kLookAlikes ||
                          f.name == kScreening || f.name == kSpecialInputs ||
                          std::any_of(t.stages.begin(), t.stages.end(),
                                      [&](const StageTables& s) { return s.file == f.name; });
        if (!read)
            throw TableError("table " + std::string(f.name) + " is in no stage (" + std::string(kStageList) + ")");
    }
}

}  // namespace

const StageTable& Tables::stageSets(std::string_view file) const {
    for (const StageTables& stage : stages)
        if (stage.file == file) return stage.sets;
    throw TableError("no stage applies " + std::string(file));
}

Tables loadBuiltinTables() {
    Tables t;
    t.oldNames = wholeFileSet(kOldNames, "~");
    // Needs t.oldNames filled first, as the other spellings are parsed against it.
    t.otherSpellings = parseOtherSpellings(builtinText(kOtherSpellings), kOtherSpellings, t.oldNames);
    t.lookAlikes = wholeFileSet(kLookAlikes, kArrow);
    t.screeningSets = parseScreeningSets(builtinText(kScreening), kScreening);
    t.specialInputs = parseSpecialInputs(builtinText(kSpecialInputs), kSpecialInputs);
    for (const StageEntry& entry : parseStageList(builtinText(kStageList), kStageList)) {
        // These files have parsers of their own. Without this test a stage naming one would have
        // it parsed as a stage table too, and checkEveryFileIsRead would not object, since it
        // counts them as read anyway.
        for (std::string_view other : {kStageList, kOldNames, kOtherSpellings, kLookAlikes, kScreening, kSpecialInputs})
            if (entry.file == other)
                throw TableError(std::string(kStageList) + ": stage " + std::to_string(entry.number) +
                                 " cannot apply " + std::string(other));
        t.stages.push_back({entry, stageTable(entry.file)});
    }
    // Must follow the loop: it looks for each file among t.stages, and before they are filled
    // every stage table would seem unread.
    checkEveryFileIsRead(t);
    return t;
}

}  // namespace zentok::engine

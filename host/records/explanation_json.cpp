/*
 * Builds the JSON for an explanation by starting from the translation's own record and appending
 * members to it. Small converters each turn one kind of item into an object, and arrayOf runs them
 * over the vectors. A member that does not apply is written as null rather than left out.
 * Boost.JSON keeps members in insertion order, so moving an emplace call moves the member in the
 * output.
 */
#include "records/explanation_json.h"

#include <cstdio>

#include <boost/json/array.hpp>
#include <boost/json/string.hpp>

#include "records/translate_record.h"

namespace zentok::host {
namespace {

namespace json = boost::json;

// Rewraps the same characters without copying; the copy is made when a JSON value is built from
// the view.
json::string_view view(std::string_view s) { return {s.data(), s.size()}; }

template <class Item, class ToJson>
json::array arrayOf(const std::vector<Item>& items, ToJson toJson) {
    json::array a;
    a.reserve(items.size());
    for (const Item& item : items) a.emplace_back(toJson(item));
    return a;
}

// Adds to an object the caller has begun, so that rules, cuts and notes name a table line with the
// same members.
void addTableLine(json::object& o, const TableLine& rule) {
    o.emplace("File", view(rule.file));
    o.emplace("Line", rule.line);
    o.emplace("Left", view(rule.left));
    o.emplace("Right", view(rule.right));
}

json::object ruleJson(const RuleApplication& applied) {
    json::object o;
    addTableLine(o, applied.rule);
    o.emplace("Before", view(applied.before));
    o.emplace("After", view(applied.after));
    return o;
}

// A key as its table line; a carried character with no line.
json::object cutJson(const SyllableCut& cut) {
    json::object o;
    if (cut.key) {
        addTableLine(o, *cut.key);
    } else {
        o.emplace("File", nullptr);
        o.emplace("Line", nullptr);
        // With no table line to quote, the text consumed and the text written stand in for its two
        // sides.
        o.emplace("Left", view(cut.consumed));
        o.emplace("Right", view(cut.written));
    }
    return o;
}

json::object stageJson(const StageExplanation& stage) {
    json::object o;
    o.emplace("Stage", stage.number);
    o.emplace("Title", view(stage.title));
    o.emplace("Name", view(stage.name));
    o.emplace("File", view(stage.file));
    o.emplace("Input", view(stage.input));
    o.emplace("Output", view(stage.output));
    o.emplace("Rules", arrayOf(stage.rules, ruleJson));
    o.emplace("Keys", arrayOf(stage.cuts, cutJson));
    return o;
}

json::object noteJson(const NoteExplanation& note) {
    json::object o;
    o.emplace("Reason", view(note.reason));
    o.emplace("Text", view(note.text));
    if (note.line) {
        addTableLine(o, *note.line);
    } else {
        for (const char* name : {"File", "Line", "Left", "Right"}) o.emplace(name, nullptr);
    }
    return o;
}

}  // namespace

std::string codePointName(char32_t codePoint) {
    char name[16];
    // Pads to at least four hex digits: 0x20 gives "U+0020" and 0x20000 gives "U+20000". Even
    // eight digits fit in the 16 bytes.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

json::object explanationJson(const Explanation& e) {
    json::object o = translateResponseJson(e.word, e.translation);

    if (e.specialInput) {
        json::object special;
        special.emplace("Phrase", view(e.specialInput->phrase));
        special.emplace("Note", view(e.specialInput->note));
        o.emplace("SpecialInput", std::move(special));
    } else {
        o.emplace("SpecialInput", nullptr);
    }

    if (e.screening) {
        json::object screening;
        screening.emplace("Set", view(e.screening->set));
        screening.emplace("Character", view(e.screening->character));
        // The temporary name lives until this statement ends, by which time its characters have
        // been copied into the JSON value.
        screening.emplace("CodePoint", view(codePointName(e.screening->codePoint)));
        screening.emplace("Message", view(e.screening->error->message));
        o.emplace("Screening", std::move(screening));
    } else {
        o.emplace("Screening", nullptr);
    }

    // No stages at all becomes null, whereas an empty Notes list below stays an empty array.
    if (e.stages.empty())
        o.emplace("Stages", nullptr);
    else
        o.emplace("Stages", arrayOf(e.stages, stageJson));
    o.emplace("StagesOmitted", e.stagesOmitted);
    o.emplace("Notes", arrayOf(e.notes, noteJson));
    return o;
}

}  // namespace zentok::host

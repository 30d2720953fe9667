/*
 * Renders an explanation by appending lines to a single string, which the stage writer extends in
 * place. The special input, screening and omitted-stages lines each depend on their own test, so
 * the order of the tests is the order of the text.
 */
#include "records/explanation_text.h"

#include "records/explanation_json.h"

namespace zentok::host {
namespace {

std::string where(const TableLine& rule) { return std::string(rule.file) + ":" + std::to_string(rule.line); }

void writeStage(std::string& out, const StageExplanation& stage) {
    out += "stage " + std::to_string(stage.number) + " " + std::string(stage.title) + " \u00B7 " +
           std::string(stage.name) + " (" + std::string(stage.file) + "): " + stage.output + "\n";
    // The first arrow joins the two sides of the rule as the table has them; the second joins the
    // text before and after it was applied.
    for (const RuleApplication& applied : stage.rules)
        out += "  " + where(applied.rule) + "  " + applied.rule.left + " \u2192 " + applied.rule.right + "    " +
               applied.before + " \u21D2 " + applied.after + "\n";
    for (const SyllableCut& cut : stage.cuts) {
        if (cut.key)
            out += "  " + where(*cut.key) + "  " + cut.key->left + " \u2192 " + cut.key->right + "\n";
        else
            out += "  no key fits " + cut.consumed + ": carried over\n";
    }
    // Without this line, a stage that changed nothing would show only its heading.
    if (stage.rules.empty() && stage.cuts.empty()) out += "  no rule changed the text\n";
}

}  // namespace

std::string explanationText(const Explanation& e) {
    const Translation& t = e.translation;
    // An error hides the translation here, whatever text it holds.
    std::string out = e.word + " \u2192 " + (t.error ? std::string("(refused)") : t.translated) + "\n";
    if (e.specialInput) out += "special input: the whole word is a fixed phrase, answered with its note; no stage runs\n";
    if (e.screening)
        out += "screened: " + std::string(e.screening->set) + " holds \"" + e.screening->character + "\" (" +
               codePointName(e.screening->codePoint) + "); no stage runs\nerror: " +
               std::string(e.screening->error->message) + "\n";
    for (const StageExplanation& stage : e.stages) writeStage(out, stage);
    if (e.stagesOmitted)
        out += "stages not written out: the word is longer than " + std::to_string(kLongestExplainedWord) +
               " bytes\n";

    // Held back until after the stages so that it stands with the other notes.
    if (e.specialInput) out += "note: " + e.specialInput->note + "\n";
    for (const NoteExplanation& note : e.notes) {
        out += "note (" + std::string(note.reason) + "): " + note.text + "\n";
        if (note.line) out += "  " + where(*note.line) + "  " + note.line->left + " ~ " + note.line->right + "\n";
    }
    return out;
}

}  // namespace zentok::host

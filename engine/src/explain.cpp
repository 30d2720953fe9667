/*
 * Builds the full account of one word by letting the pipeline report to an observer while it
 * translates. The recorder holds a reference to the caller's explanation, and its callbacks fill
 * that object in the order the pipeline makes them. A stage's entry is opened first, and the
 * rules, cuts and output reported after it go into the entry opened last. Past the length limit
 * the stage callbacks store no text, while special inputs, screening and notes are still written
 * down.
 */
#include "zentok/explain.h"

#include "engine.h"
#include "pipeline.h"
#include "utf8.h"

namespace zentok::engine {

namespace {

TableLine tableLine(const Rule& rule) { return {rule.source.file, rule.source.line, rule.left, rule.right}; }

// There is no default case, so a compiler can warn when a new reason lacks a name here; a value
// outside the enumeration gives an empty name.
std::string_view reasonName(NoteReason reason) {
    switch (reason) {
    case NoteReason::pastedForms: return "pasted-forms";
    case NoteReason::severalWords: return "several-words";
    case NoteReason::greekName: return "greek-name";
    case NoteReason::mixedScripts: return "mixed-scripts";
    case NoteReason::missingBreathing: return "missing-breathing";
    case NoteReason::finalSyllable: return "final-syllable";
    case NoteReason::oldName: return "old-name";
    case NoteReason::untranslated: return "untranslated";
    }
    return {};
}

// Writes every step down as the pipeline takes it.
class Recorder final : public TranslationObserver {
public:
    // Without `stages`, only what happens before and after the stages is written down.
    Recorder(Explanation& out, bool stages) : out_(out), stages_(stages) {}

    void specialInput(std::string_view phrase, std::string_view note) override {
        out_.specialInput = SpecialInputExplanation{std::string(phrase), std::string(note)};
    }
    void screened(std::string_view set, std::string_view character, const ScreeningError& error) override {
        out_.screening = ScreeningExplanation{set, std::string(character), codePointAt(character, 0), &error};
    }
    // Must come before the other stage callbacks: they write to the last entry, and with none
    // opened there would be no last entry to write to. That is also why each of them returns early
    // when stages are left out.
    void stageBegins(int stage, std::string_view input) override {
        if (!stages_) {
            out_.stagesOmitted = true;
            return;
        }
        const StageTables& table = builtinEngine().stage(stage);
        out_.stages.push_back({stage, table.name, table.file, table.title, std::string(input), {}, {}, {}});
    }
    void ruleApplied(const Rule& rule, std::string_view before, std::string_view after) override {
        if (!stages_) return;
        out_.stages.back().rules.push_back({tableLine(rule), std::string(before), std::string(after)});
    }
    void keyUsed(const Rule& rule) override {
        if (!stages_) return;
        // The caret of an anchored key is part of the pattern and consumes nothing: the key "^ab"
        // is shown as having consumed "ab", while its table line keeps the caret.
        const bool anchored = rule.left.starts_with('^');
        std::string consumed = anchored ? rule.left.substr(1) : rule.left;
        out_.stages.back().cuts.push_back({tableLine(rule), std::move(consumed), rule.right});
    }
    void characterCarried(std::string_view character) override {
        if (!stages_) return;
        out_.stages.back().cuts.push_back({std::nullopt, std::string(character), std::string(character)});
    }
    void stageEnds(int, std::string_view output) override {
        if (stages_) out_.stages.back().output = output;
    }
    void noteAdded(NoteReason reason, std::string_view note, const Rule* line) override {
        std::optional<TableLine> source;
        if (line) source = tableLine(*line);
        out_.notes.push_back({reasonName(reason), std::string(note), std::move(source)});
    }

private:
    Explanation& out_;
    bool stages_;
};

}  // namespace

}  // namespace zentok::engine

namespace zentok {

Explanation Explain(std::string_view word) {
    Explanation explanation;
    explanation.word = word;
    // The limit counts bytes, not letters: 128 Greek letters of two bytes make 256 and still get
    // their stages, one more letter and they are omitted.
    engine::Recorder recorder(explanation, word.size() <= kLongestExplainedWord);
    engine::TranslationObserver& observer = recorder;
    explanation.translation = engine::translateObserved(word, observer);
    return explanation;
}

}  // namespace zentok

#include "engine.h"
#include "pipeline.h"
#include "screening.h"
#include "special_inputs.h"
#include "zentok/translate.h"

namespace zentok::engine {

namespace {

constexpr std::string_view kGreekNameNote = "若为希腊名，请根据原名转写。";
constexpr std::string_view kFinalSyllableNote = "请手动将男性人名最后的“昂”改为“翁”。";
constexpr std::string_view kFinalAng = "昂";

std::string oldNameNote(const std::string& name) { return "若为名人或名地，可使用旧译名“" + name + "”。"; }

// Unicode lower-casing turns only ASCII R and H into r and h.
bool containsRh(std::string_view word) {
    for (std::size_t i = 0; i + 1 < word.size(); ++i)
        if ((word[i] | 0x20) == 'r' && (word[i + 1] | 0x20) == 'h') return true;
    return false;
}

}  // namespace

template <class Observer>
Translation translateObserved(std::string_view word, Observer& observer) {
    Translation result;

    if (const SpecialInput* special = specialInput(word)) {
        observer.specialInput(special->phrase, special->note);
        result.translated = word;
        result.notes.emplace({std::string(special->note)});
        return result;
    }
    if (auto hit = screen(word)) {
        observer.screened(hit->set, hit->character, *hit->error);
        result.error = hit->error;
        return result;
    }

    std::vector<std::string> notes;
    if (containsRh(word)) {
        notes.emplace_back(kGreekNameNote);
        observer.noteAdded(NoteReason::greekName, notes.back(), nullptr);
    }

    const Engine& engine = builtinEngine();
    std::vector<std::string> trace;
    trace.reserve(Engine::kStages);  // never reallocated, so `text` stays valid
    std::string_view text = word;
    for (int stage = 1; stage <= Engine::kStages; ++stage) {
        observer.stageBegins(stage, text);
        trace.push_back(engine.runStage(stage, text, observer));
        text = trace.back();
        observer.stageEnds(stage, text);
    }

    if (text.ends_with(kFinalAng)) {
        notes.emplace_back(kFinalSyllableNote);
        observer.noteAdded(NoteReason::finalSyllable, notes.back(), nullptr);
    }
    if (const Rule* oldName = engine.oldName(text)) {
        notes.push_back(oldNameNote(oldName->right));
        observer.noteAdded(NoteReason::oldName, notes.back(), oldName);
    }

    result.translated = text;
    if (!notes.empty()) result.notes = std::move(notes);
    result.trace = std::move(trace);
    return result;
}

template Translation translateObserved(std::string_view, NoObserver&);
template Translation translateObserved(std::string_view, TranslationObserver&);

}  // namespace zentok::engine

namespace zentok {

void InitializeEngine() { engine::builtinEngine(); }

Translation Translate(std::string_view word) {
    engine::NoObserver none;
    return engine::translateObserved(word, none);
}

}  // namespace zentok

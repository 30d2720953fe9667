#include <exception>

#include "engine.h"
#include "input_notes.h"
#include "nfc.h"
#include "pipeline.h"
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
void translateObserved(std::string_view typed, Observer& observer, StageBuffers& buffers, bool withTrace,
                       Translation& result) {
    result.error = nullptr;
    result.notes.reset();
    result.trace.reset();

    // Everything from here on sees the word in NFC, so that a word pasted with
    // combining marks gets the answer of its precomposed twin.
    const std::string_view word = toNfc(typed, buffers.nfc);
    const Engine& engine = builtinEngine();

    if (const SpecialInput* special = engine.specialInput(word)) {
        observer.specialInput(special->phrase, special->note);
        result.translated.assign(word);
        result.notes.emplace({std::string(special->note)});
        return;
    }
    // The word as typed is screened too: NFC may compose a refused character
    // with a mark that follows it into a letter that is not refused (w and a
    // grave accent into ẁ), and what was refused stays refused.
    auto hit = engine.screen(word);
    if (!hit && word.data() != typed.data()) hit = engine.screen(typed);
    if (hit) {
        observer.screened(hit->set, hit->character, *hit->error);
        result.translated.clear();
        result.error = hit->error;
        return;
    }

    std::vector<std::string> notes;
    if (containsRh(word)) {
        notes.emplace_back(kGreekNameNote);
        observer.noteAdded(NoteReason::greekName, notes.back(), nullptr);
    }
    if (auto note = mixedScriptNote(word, engine.lookAlikes())) {
        notes.push_back(std::move(note->text));
        observer.noteAdded(NoteReason::mixedScripts, notes.back(), note->line);
    }
    if (auto note = missingBreathingNote(word)) {
        notes.push_back(std::move(note->text));
        observer.noteAdded(NoteReason::missingBreathing, notes.back(), note->line);
    }

    std::vector<std::string> trace;
    if (withTrace) trace.reserve(static_cast<std::size_t>(engine.stageCount()));
    std::string_view text = word;
    const std::string* holdingText = nullptr;  // the word itself until a stage changes it
    for (int stage = 1; stage <= engine.stageCount(); ++stage) {
        observer.stageBegins(stage, text);
        std::string* spare[2];
        std::size_t spares = 0;
        for (std::string& buffer : buffers.texts)
            if (&buffer != holdingText && spares < 2) spare[spares++] = &buffer;
        if (const std::string* changed = engine.runStage(stage, text, *spare[0], *spare[1], observer)) {
            holdingText = changed;
            text = *changed;
        }
        if (withTrace) trace.emplace_back(text);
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

    result.translated.assign(text);
    if (!notes.empty()) result.notes = std::move(notes);
    if (withTrace) result.trace = std::move(trace);
}

template void translateObserved(std::string_view, NoObserver&, StageBuffers&, bool, Translation&);
template void translateObserved(std::string_view, TranslationObserver&, StageBuffers&, bool, Translation&);

}  // namespace zentok::engine

namespace zentok {

std::optional<std::string> InitializeEngine() {
    try {
        engine::builtinEngine();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

Translation Translate(std::string_view word) {
    engine::NoObserver none;
    return engine::translateObserved(word, none);
}

struct ListTranslator::Buffers : engine::StageBuffers {};

ListTranslator::ListTranslator() : buffers_(std::make_unique<Buffers>()) {}
ListTranslator::~ListTranslator() = default;

const Translation& ListTranslator::Translate(std::string_view word) {
    engine::NoObserver none;
    engine::translateObserved(word, none, *buffers_, false, last_);
    return last_;
}

}  // namespace zentok

#include <mutex>

#include "engine.h"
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

}  // namespace zentok::engine

namespace zentok {

void InitializeEngine() { engine::builtinEngine(); }

Translation Translate(std::string_view word) {
    using namespace engine;
    Translation result;

    if (auto note = specialInputNote(word)) {
        result.translated = word;
        result.notes.emplace({std::string(*note)});
        return result;
    }
    if (const ScreeningError* error = screen(word)) {
        result.error = error;
        return result;
    }

    std::vector<std::string> notes;
    if (containsRh(word)) notes.emplace_back(kGreekNameNote);

    const Engine& engine = builtinEngine();
    std::vector<std::string> trace;
    trace.reserve(Engine::kStages);  // never reallocated, so `text` stays valid
    std::string_view text = word;
    for (int stage = 1; stage <= Engine::kStages; ++stage) {
        trace.push_back(engine.runStage(stage, text));
        text = trace.back();
    }

    if (text.ends_with(kFinalAng)) notes.emplace_back(kFinalSyllableNote);
    if (const std::string* name = engine.oldName(text)) notes.push_back(oldNameNote(*name));

    result.translated = text;
    if (!notes.empty()) result.notes = std::move(notes);
    result.trace = std::move(trace);
    return result;
}

}  // namespace zentok

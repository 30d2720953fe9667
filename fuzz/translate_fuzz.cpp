// Translate on any bytes: no crash, no hang, and one answer per word, so a
// word gets the same translation, notes, trace and error on every call, and
// its explanation the same answer with stage outputs that are its trace.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "zentok/explain.h"
#include "zentok/translate.h"

namespace {

bool sameAnswer(const zentok::Translation& a, const zentok::Translation& b) {
    return a.translated == b.translated && a.notes == b.notes && a.trace == b.trace && a.error == b.error;
}

// The shapes a result may take: refused, special input, or translated.
void checkShape(std::string_view word, const zentok::Translation& t) {
    if (t.error) {
        FUZZ_CHECK(t.translated.empty() && !t.trace, "a refused word carries no translation and no trace");
        // A name of several words is offered word by word, in notes.
        if (t.notes) FUZZ_CHECK(!t.notes->empty(), "notes are absent or present, never empty");
        FUZZ_CHECK(!t.error->message.empty(), "every refusal has its message");
        return;
    }
    // At most one note of each kind a translated word can get.
    if (t.notes) FUZZ_CHECK(!t.notes->empty() && t.notes->size() <= 7, "notes are absent or one to seven");
    if (!t.trace) {
        FUZZ_CHECK(t.translated == word && t.notes && t.notes->size() == 1, "a special input returns itself and one note");
        return;
    }
    FUZZ_CHECK(t.trace->size() == 9, "the trace holds the nine stage outputs");
    FUZZ_CHECK(t.trace->back() == t.translated, "the translation is the last stage's output");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view word(reinterpret_cast<const char*>(data), size);
    zentok::Translation first = zentok::Translate(word);
    zentok::Translation second = zentok::Translate(word);
    FUZZ_CHECK(sameAnswer(first, second), "two calls on the same word answer alike");
    checkShape(word, first);

    const zentok::Explanation e = zentok::Explain(word);
    FUZZ_CHECK(sameAnswer(first, e.translation), "the explanation answers as Translate does");
    if (!e.stages.empty()) {
        FUZZ_CHECK(first.trace && e.stages.size() == first.trace->size(), "an explained word has all nine stages");
        for (std::size_t i = 0; i < e.stages.size(); ++i)
            FUZZ_CHECK(e.stages[i].output == first.trace->at(i), "each stage's output is its trace entry");
    }
    return 0;
}

#pragma once
// The whole of Translate, each step told to an observer: Translate runs it
// with NoObserver, an explanation with a TranslationObserver, so the two can
// never take different roads.
#include <array>
#include <string>
#include <string_view>

#include "nfc.h"
#include "observer.h"
#include "zentok/translate.h"

namespace zentok::engine {

// The texts the stages write into. Kept from one word to the next, they
// have soon grown to the longest word's size, and no stage allocates again.
struct StageBuffers {
    std::array<std::string, 3> texts;  // the last stage's output, and two to write the next one
    std::string pasted;                // the word with its pasted forms unfolded, when it held one
    NfcBuffer nfc;                     // the word in NFC, when it was not already
};

// Translates `word` into `result`, replacing all it held; the trace is kept
// only `withTrace`. Built for NoObserver and TranslationObserver.
template <class Observer>
void translateObserved(std::string_view word, Observer& observer, StageBuffers& buffers, bool withTrace,
                       Translation& result);

// The same with buffers of its own, trace included.
template <class Observer>
Translation translateObserved(std::string_view word, Observer& observer) {
    StageBuffers buffers;
    Translation result;
    translateObserved(word, observer, buffers, true, result);
    return result;
}

}  // namespace zentok::engine

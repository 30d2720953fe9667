#pragma once
// Syllable mapping: cuts the text from the left into keys of the table and
// writes each key's value. The first key in table order that fits wins; a key
// written with a leading "^" fits only while nothing has been written yet.
// A character that no key fits is carried over as it is, and mapping goes on
// after it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "observer.h"
#include "replace_set.h"

namespace zentok::engine {

class SyllableStage {
public:
    explicit SyllableStage(const StageTable& table);

    std::string apply(std::string_view text) const {
        NoObserver none;
        std::string out;
        apply(text, out, none);
        return out;
    }
    // Writes the mapped text into `out` (which must not hold `text`), telling
    // `observer` of every key used and every character carried over. Built
    // for NoObserver and TranslationObserver.
    template <class Observer>
    void apply(std::string_view text, std::string& out, Observer& observer) const;

private:
    struct Key {
        const Rule* source;
        std::string text;  // without the "^"
        std::string value;
        bool anchored;
    };
    std::vector<Key> keys_;  // table order
    // The most bytes the output has for a byte of the input: at least one,
    // as a character that no key fits is carried over as it is.
    std::size_t mostBytesPerByte_ = 1;

    // Keys by the rest's first two bytes: a key fits only a rest that begins
    // with its first two bytes, or with its one byte. A first byte that
    // begins some key has a block of 257 lists, one for each second byte and
    // one for a rest of one byte; each list holds numbers into keys_ in
    // table order.
    static constexpr std::size_t kEndOfText = 256;
    struct List {
        std::uint16_t begin = 0, end = 0;
    };
    std::array<std::uint16_t, 256> blockOf_{};  // first byte -> its block + 1, or 0
    std::vector<List> lists_;                   // (block, second byte) -> range of listed_
    std::vector<std::uint16_t> listed_;
};

std::string mapWithSets(std::string_view text, const StageTable& table);

}  // namespace zentok::engine

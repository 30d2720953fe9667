#pragma once
// Syllable mapping: cuts the text from the left into keys of the table and
// writes each key's value. The first key in table order that fits wins; a key
// written with a leading "^" fits only while nothing has been written yet.
// A character that no key fits is carried over as it is, and mapping goes on
// after it.
#include <array>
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
    // Keys by their first byte, each list in table order: only keys that
    // share the rest's first byte can fit, and order within a list is kept.
    std::array<std::vector<Key>, 256> byFirstByte_;
};

std::string mapWithSets(std::string_view text, const StageTable& table);

}  // namespace zentok::engine

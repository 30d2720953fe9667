#pragma once
// Characters the scheme refuses, in four sets checked in order; the first
// character found anywhere in the raw word decides the error.
#include <optional>
#include <span>
#include <string_view>

#include "zentok/translate.h"

namespace zentok::engine {

extern const ScreeningError errSpelling;
extern const ScreeningError errQuote;
extern const ScreeningError errStigma;
extern const ScreeningError errCyrillic;

struct ScreeningSet {
    std::string_view name;  // as the explanation names it, such as "spellingChars"
    std::span<const std::string_view> chars;
    const ScreeningError* error;
};

// The four sets in the order they are checked.
std::span<const ScreeningSet> screeningSets();

struct ScreeningHit {
    const ScreeningError* error;
    std::string_view set;        // the set's name
    std::string_view character;  // the member of the set found in the word
};

// Absent when the word may be translated.
std::optional<ScreeningHit> screen(std::string_view word);

}  // namespace zentok::engine

#pragma once
// Characters the scheme refuses, in four sets checked in order; the first
// character found anywhere in the raw word decides the error.
#include <span>
#include <string_view>

#include "zentok/translate.h"

namespace zentok::engine {

extern const ScreeningError errSpelling;
extern const ScreeningError errQuote;
extern const ScreeningError errStigma;
extern const ScreeningError errCyrillic;

struct ScreeningSet {
    std::span<const std::string_view> chars;
    const ScreeningError* error;
};

// The four sets in the order they are checked.
std::span<const ScreeningSet> screeningSets();

// nullptr when the word may be translated.
const ScreeningError* screen(std::string_view word);

}  // namespace zentok::engine

#include "screening.h"

#include <array>

namespace zentok::engine {

const ScreeningError errSpelling{"spelling", "请检查拼写。"};
const ScreeningError errQuote{"quote", "请检查是否混淆了气符和引号。"};
const ScreeningError errStigma{"stigma", "请注意区分στίγμα（ϛ/st）和词末的σίγμα（ς/s）。"};
const ScreeningError errCyrillic{"cyrillic", "请注意区分形似拉丁字母或希腊字母的西里尔字母。"};

namespace {

// Written as escapes: several of these look exactly like Latin letters.
constexpr std::array<std::string_view, 6> spellingChars{"w", "W", "\u00DF", "\u00E7", "\u00C7", " "};
constexpr std::array<std::string_view, 2> quoteChars{"\u2018", "\u2019"};
constexpr std::array<std::string_view, 1> stigmaChars{"\u03DB"};
constexpr std::array<std::string_view, 18> cyrillicChars{
    "\u0430", "\u0441", "\u0501", "\u0435", "\u04BB", "\u0456", "\u04CF", "\u0440", "\u051B",
    "\u0455", "\u051D", "\u0445", "\u0443", "\u0421", "\u051A", "\u0405", "\u051C", "\u04AE",
};

const std::array<ScreeningSet, 4> sets{{
    {"spellingChars", spellingChars, &errSpelling},
    {"quoteChars", quoteChars, &errQuote},
    {"stigmaChars", stigmaChars, &errStigma},
    {"cyrillicChars", cyrillicChars, &errCyrillic},
}};

// The first bytes of the screened characters: a word holding none of them,
// as most Latin names, needs no search.
const std::array<bool, 256> screenedFirstBytes = [] {
    std::array<bool, 256> bytes{};
    for (const ScreeningSet& set : sets)
        for (std::string_view c : set.chars) bytes[static_cast<unsigned char>(c[0])] = true;
    return bytes;
}();

}  // namespace

std::span<const ScreeningSet> screeningSets() { return sets; }

std::optional<ScreeningHit> screen(std::string_view word) {
    bool mayHold = false;
    for (char c : word) mayHold |= screenedFirstBytes[static_cast<unsigned char>(c)];
    if (!mayHold) return std::nullopt;
    for (const ScreeningSet& set : sets)
        for (std::string_view c : set.chars)
            if (word.find(c) != std::string_view::npos) return ScreeningHit{set.error, set.name, c};
    return std::nullopt;
}

}  // namespace zentok::engine

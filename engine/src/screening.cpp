#include "screening.h"

#include <array>
#include <vector>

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

// The screened characters by their first byte, each with its place in the
// order of checking: one pass over the word finds every one it holds, and a
// word holding none of their first bytes, as most Latin names, costs a look
// at each byte.
struct Screened {
    std::size_t order;
    const ScreeningSet* set;
    std::string_view character;
};
const std::array<std::vector<Screened>, 256> screenedByFirstByte = [] {
    std::array<std::vector<Screened>, 256> byByte;
    std::size_t order = 0;
    for (const ScreeningSet& set : sets)
        for (std::string_view c : set.chars) byByte[static_cast<unsigned char>(c[0])].push_back({order++, &set, c});
    return byByte;
}();

}  // namespace

std::span<const ScreeningSet> screeningSets() { return sets; }

// The first set in order that holds a character of the word decides, and
// within it the first such character: the earliest in checking order of all
// the screened characters found, wherever they stand.
std::optional<ScreeningHit> screen(std::string_view word) {
    const Screened* decisive = nullptr;
    for (std::size_t i = 0; i < word.size(); ++i)
        for (const Screened& s : screenedByFirstByte[static_cast<unsigned char>(word[i])])
            if ((!decisive || s.order < decisive->order) && word.substr(i).starts_with(s.character)) decisive = &s;
    if (!decisive) return std::nullopt;
    return ScreeningHit{decisive->set->error, decisive->set->name, decisive->character};
}

}  // namespace zentok::engine

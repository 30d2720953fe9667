#include "screening.h"

#include <array>
#include <vector>

namespace zentok::engine {

const ScreeningError errSpelling{"spelling", "请检查拼写。"};
const ScreeningError errQuote{"quote", "请检查是否混淆了气符和引号。"};
const ScreeningError errStigma{"stigma", "请注意区分στίγμα（ϛ/st）和词末的σίγμα（ς/s）。"};
const ScreeningError errCyrillic{"cyrillic", "请注意区分形似拉丁字母或希腊字母的西里尔字母。"};

namespace {

using namespace std::string_view_literals;

// Written as escapes: several of these look exactly like Latin letters, and
// all but the first five are invisible, or nearly so. Pasted inside a word,
// an invisible character would be carried into the Chinese form unseen and
// keep the old-name note away, so it is refused as the space is.
constexpr std::array<std::string_view, 112> spellingChars{
    "w", "W", "\u00DF", "\u00E7", "\u00C7",
    // the space and every other space (Unicode's Zs), then the line and
    // paragraph separators
    " ",
    "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000",
    "\u2028", "\u2029",
    // soft hyphen, combining grapheme joiner, zero-width spaces and joiners,
    // direction marks, invisible operators, byte order mark
    "\u00AD", "\u034F", "\u180E", "\u200B", "\u200C", "\u200D", "\u200E", "\u200F", "\u202A",
    "\u202B", "\u202C", "\u202D", "\u202E", "\u2060", "\u2061", "\u2062", "\u2063", "\u2064",
    "\u2066", "\u2067", "\u2068", "\u2069", "\uFEFF",
    // control characters (Unicode's Cc), tab and line ends among them; the
    // literal suffix keeps U+0000 a character instead of an empty text
    "\u0000"sv,
    "\u0001", "\u0002", "\u0003", "\u0004", "\u0005", "\u0006", "\u0007", "\u0008", "\u0009", "\u000A", "\u000B",
    "\u000C", "\u000D", "\u000E", "\u000F", "\u0010", "\u0011", "\u0012", "\u0013", "\u0014", "\u0015", "\u0016",
    "\u0017", "\u0018", "\u0019", "\u001A", "\u001B", "\u001C", "\u001D", "\u001E", "\u001F",
    "\u007F", "\u0080", "\u0081", "\u0082", "\u0083", "\u0084", "\u0085", "\u0086", "\u0087", "\u0088", "\u0089",
    "\u008A", "\u008B", "\u008C", "\u008D", "\u008E", "\u008F", "\u0090", "\u0091", "\u0092", "\u0093", "\u0094",
    "\u0095", "\u0096", "\u0097", "\u0098", "\u0099", "\u009A", "\u009B", "\u009C", "\u009D", "\u009E", "\u009F",
};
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

#pragma once
// Characters the scheme refuses, in sets checked in order (screening.txt);
// the first character found anywhere in the raw word decides the error.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "second_bytes.h"
#include "zentok/translate.h"

namespace zentok::engine {

struct ScreeningSet {
    std::string_view name;           // as the explanation names it, such as "spellingChars"
    std::vector<std::string> chars;  // the members in UTF-8, in the order they are written
    // Held apart so that its address, which every refused Translation
    // carries, outlives any move of the set.
    std::unique_ptr<ScreeningError> error;
};

// Throws TableError naming the file and line for a malformed or inconsistent
// file: a set without its error name or message or members, a member that is
// no Unicode scalar value or is in two sets, a character column that is not
// the member, a set or an error name given twice.
std::vector<ScreeningSet> parseScreeningSets(std::string_view text, std::string_view file);

struct ScreeningHit {
    const ScreeningError* error;
    std::string_view set;        // the set's name
    std::string_view character;  // the member of the set found in the word
};

class Screening {
public:
    // `sets` must outlive the screening.
    explicit Screening(const std::vector<ScreeningSet>& sets);

    // Absent when the word may be translated.
    std::optional<ScreeningHit> screen(std::string_view word) const;

private:
    // The screened characters by their first byte, each with its place in
    // the order of checking: one pass over the word finds every one it
    // holds, and a word holding none of their first bytes, as most Latin
    // names, costs a look at each byte.
    struct Screened {
        std::size_t order;
        const ScreeningSet* set;
        std::string_view character;
        // The character's bytes as one number: the characters sharing a
        // first byte are all as long, so each place of the word is packed
        // once and compared with each of them as a number.
        std::uint32_t packed;
    };
    static std::uint32_t packed(std::string_view bytes);
    std::array<std::vector<Screened>, 256> byFirstByte_;
    // Which screened characters may begin at a place: the Greek letters
    // share their first bytes with a few of them.
    SecondBytes secondBytes_;
};

}  // namespace zentok::engine

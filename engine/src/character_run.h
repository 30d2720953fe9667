#pragma once
// Rules that each replace one character with text that no later rule of the
// stage can look at (the Greek consonants, the Greek single vowels): applied
// one after another, each finds its character where the text held it, so one
// pass that replaces every character by the first of these rules naming it
// gives the same text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "second_bytes.h"

namespace zentok::engine {

class CharacterRun {
public:
    // At most this many rules; a longer stretch of such rules makes several
    // runs.
    static constexpr std::size_t kMostRules = 200;  // the case stage's capitals in one run

    // Each literal must be one whole UTF-8 character; the first rule naming
    // a character wins.
    void add(std::string_view literal, std::string_view replacement);

    // As applying the rules in order: false when none matched (`out` then
    // holds nothing of use), else the text is in `out`.
    bool replaceAll(std::string_view text, std::string& out) const;

private:
    // The `length` (1 to 4) bytes of `text` from `at`, packed.
    static std::uint32_t packedAt(std::string_view text, std::size_t at, std::size_t length);
    // The rule for the character, or -1.
    int find(std::uint32_t key) const;

    // Every literal that begins with a byte has that byte's length; 0 when no
    // literal begins with it.
    std::array<std::uint8_t, 256> lengthOf_{};
    // Which literals may begin at a place, without a look in the table: the
    // small Greek letters share their first bytes with the case stage's
    // capitals.
    SecondBytes secondBytes_;
    // Open addressing on the packed bytes of a character.
    static constexpr std::size_t kSlots = 512;  // over twice kMostRules, so probes stay short
    struct Slot {
        std::uint32_t key = 0;  // 0: empty (a packed character never is)
        std::int16_t rule = -1;
    };
    std::array<Slot, kSlots> slots_{};
    std::vector<std::string> replacements_;
    std::size_t longestReplacement_ = 1;  // at least one: a byte no rule names is copied
};

}  // namespace zentok::engine

#pragma once
// Which characters of a set may begin at a place of a text, told from its
// first two bytes before any lookup: for each first byte, the six low bits
// of the second bytes that follow it in a character of the set. The Greek
// letters share their first bytes with the few other characters that the
// screening sets and the case stage's capitals name, and are told from
// them by this alone.
#include <array>
#include <cstdint>
#include <string_view>

namespace zentok::engine {

class SecondBytes {
public:
    // `character` is one whole UTF-8 character; one of a byte lets every
    // second byte through.
    void add(std::string_view character) {
        follow_[static_cast<unsigned char>(character[0])] |=
            character.size() == 1 ? ~std::uint64_t{0} : std::uint64_t{1} << (character[1] & 0x3F);
    }

    // False when no character of the set begins at text[at]; true when one
    // may (at the text's last byte, whatever begins with that byte).
    bool mayBeginAt(std::string_view text, std::size_t at) const {
        const std::uint64_t follow = follow_[static_cast<unsigned char>(text[at])];
        return follow != 0 && (at + 1 == text.size() || holds(follow, text[at + 1]));
    }

    // Whether text[at + 1], which the caller knows is there, may follow
    // text[at] in a character of the set: the one look a caller needs that
    // already knows a character of several bytes begins with text[at].
    bool secondMayFollow(std::string_view text, std::size_t at) const {
        return holds(follow_[static_cast<unsigned char>(text[at])], text[at + 1]);
    }

private:
    static bool holds(std::uint64_t follow, char second) { return follow >> (second & 0x3F) & 1; }

    std::array<std::uint64_t, 256> follow_{};
};

}  // namespace zentok::engine

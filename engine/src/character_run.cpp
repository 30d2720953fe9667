#include "character_run.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace zentok::engine {

namespace {

// The top bits of a multiplicative hash, as many as a slot's number has.
std::size_t slotOf(std::uint32_t key, std::size_t slots) {
    return (key * 0x9E3779B1u) >> (32 - std::bit_width(slots - 1)) & (slots - 1);
}

}  // namespace

void CharacterRun::add(std::string_view literal, std::string_view replacement) {
    if (literal.empty() || literal.size() > 4 || replacements_.size() >= kMostRules)
        throw std::logic_error("a character run takes one character at a time, at most kMostRules rules");
    const std::uint32_t key = packedAt(literal, 0, literal.size());
    if (find(key) >= 0) return;  // an earlier rule has taken every such character
    lengthOf_[static_cast<unsigned char>(literal[0])] = static_cast<std::uint8_t>(literal.size());
    secondBytes_.add(literal);
    std::size_t slot = slotOf(key, kSlots);
    while (slots_[slot].key != 0) slot = (slot + 1) % kSlots;
    slots_[slot] = {key, static_cast<std::int16_t>(replacements_.size())};
    replacements_.emplace_back(replacement);
    longestReplacement_ = std::max(longestReplacement_, replacement.size());
}

// The bytes of a character as one number, the first in the highest bits;
// written out, as a loop over one to four bytes costs more in its own steps
// than the bytes it packs.
std::uint32_t CharacterRun::packedAt(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(text[at + i])}; };
    switch (length) {
    case 1: return byte(0);
    case 2: return byte(0) << 8 | byte(1);
    case 3: return byte(0) << 16 | byte(1) << 8 | byte(2);
    default: return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    }
}

int CharacterRun::find(std::uint32_t key) const {
    for (std::size_t slot = slotOf(key, kSlots);; slot = (slot + 1) % kSlots) {
        if (slots_[slot].key == key) return slots_[slot].rule;
        if (slots_[slot].key == 0) return -1;
    }
}

// A character's continuation bytes begin no literal, so after a match the
// pass steps over them and misses nothing; elsewhere it looks at every byte,
// as the rules' own search does, whatever bytes the text holds.
//
// The result is written byte by byte as the text is read, into room made
// for the longest it can be: the pieces are a byte or three, and appending
// each to a string would cost a call for each.
bool CharacterRun::replaceAll(std::string_view text, std::string& out) const {
    // A text with no byte that begins a literal (a Latin name in the accent
    // stage) is let go at once, before room is made for a result.
    std::size_t begins = 0;
    while (begins < text.size() && lengthOf_[static_cast<unsigned char>(text[begins])] == 0) ++begins;
    if (begins == text.size()) return false;
    out.resize(text.size() * longestReplacement_);
    char* written = out.data();
    for (std::size_t at = 0; at < begins; ++at) *written++ = text[at];
    bool matched = false;
    for (std::size_t at = begins; at < text.size();) {
        const std::size_t length = lengthOf_[static_cast<unsigned char>(text[at])];
        const int rule = length == 0 || length > text.size() - at ||
                                 (length > 1 && !secondBytes_.secondMayFollow(text, at))
                             ? -1
                             : find(packedAt(text, at, length));
        if (rule < 0) {
            *written++ = text[at++];
            continue;
        }
        matched = true;
        for (char byte : replacements_[static_cast<std::size_t>(rule)]) *written++ = byte;
        at += length;
    }
    out.resize(static_cast<std::size_t>(written - out.data()));
    return matched;
}

}  // namespace zentok::engine

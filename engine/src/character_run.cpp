#include "character_run.h"

#include <algorithm>
#include <stdexcept>

namespace zentok::engine {

namespace {

std::size_t slotOf(std::uint32_t key, std::size_t slots) {
    return (key * 0x9E3779B1u) >> 24 & (slots - 1);
}

}  // namespace

std::uint32_t CharacterRun::packed(std::string_view character) {
    std::uint32_t key = 0;
    for (char byte : character) key = key << 8 | static_cast<unsigned char>(byte);
    return key;
}

void CharacterRun::add(std::string_view literal, std::string_view replacement) {
    if (literal.empty() || literal.size() > 4 || replacements_.size() >= kMostRules)
        throw std::logic_error("a character run takes one character at a time, at most kMostRules rules");
    const std::uint32_t key = packed(literal);
    if (find(key) >= 0) return;  // an earlier rule has taken every such character
    lengthOf_[static_cast<unsigned char>(literal[0])] = static_cast<std::uint8_t>(literal.size());
    std::size_t slot = slotOf(key, kSlots);
    while (slots_[slot].key != 0) slot = (slot + 1) % kSlots;
    slots_[slot] = {key, static_cast<std::int16_t>(replacements_.size())};
    replacements_.emplace_back(replacement);
    longestReplacement_ = std::max(longestReplacement_, replacement.size());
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
    out.resize(text.size() * longestReplacement_);
    char* written = out.data();
    bool matched = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = lengthOf_[static_cast<unsigned char>(text[at])];
        const int rule = length == 0 || length > text.size() - at ? -1 : find(packed(text.substr(at, length)));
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

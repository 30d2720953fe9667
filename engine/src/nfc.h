#pragma once
// Canonically equivalent spellings of a word are one word to the person who
// pastes it: a breathing typed as a combining mark must reach the tables as
// the precomposed letter they are written for. Only input words are brought
// to NFC; the tables never are, for they tell apart letters that NFC makes
// one (alpha with oxia and alpha with tonos, for stage 1).
#include <string>
#include <string_view>
#include <vector>

namespace zentok::engine {

// Working space of toNfc, kept from one word to the next so that a long list
// costs no allocation per word.
struct NfcBuffer {
    std::vector<int> codePoints;
    std::string text;
};

// The NFC form of `word`: `word` itself when it is already NFC, else a text
// held by `buffer`. A byte that starts no well-formed UTF-8 sequence stays as
// it is, and nothing composes across it.
std::string_view toNfc(std::string_view word, NfcBuffer& buffer);

}  // namespace zentok::engine

#pragma once
// Fixed phrases that are answered with a note instead of a translation
// (special_inputs.txt).
#include <bitset>
#include <string_view>
#include <vector>

namespace zentok::engine {

struct SpecialInput {
    std::string_view phrase;
    std::string_view note;
};

// Throws TableError naming the file and line for a malformed or inconsistent
// file: a group without its note or phrases, a phrase given twice or not in
// NFC (no word would ever be it).
std::vector<SpecialInput> parseSpecialInputs(std::string_view text, std::string_view file);

class SpecialInputIndex {
public:
    // `inputs` must outlive the index.
    explicit SpecialInputIndex(const std::vector<SpecialInput>& inputs);

    // The phrase that the whole of `word` is, with its note; nullptr for any other word.
    const SpecialInput* find(std::string_view word) const {
        // Every word is looked up and hardly any is a phrase: a word that
        // begins with no phrase's first byte, as every Latin or Greek name,
        // is none of them at the cost of one test.
        if (word.empty() || !firstBytes_.test(static_cast<unsigned char>(word[0]))) return nullptr;
        for (const SpecialInput& s : *inputs_)
            if (word == s.phrase) return &s;
        return nullptr;
    }

private:
    const std::vector<SpecialInput>* inputs_;
    std::bitset<256> firstBytes_;
};

}  // namespace zentok::engine

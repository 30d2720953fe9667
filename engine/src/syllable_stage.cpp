#include "syllable_stage.h"

#include <algorithm>
#include <limits>

#include "utf8.h"
#include "zentok/translate.h"

namespace zentok::engine {

SyllableStage::SyllableStage(const StageTable& table) {
    for (const ReplaceSet& set : table) {
        for (const Rule& rule : set) {
            const bool anchored = rule.left.starts_with('^');
            std::string key = anchored ? rule.left.substr(1) : rule.left;
            // An empty key would fit everywhere without consuming anything.
            if (key.empty()) continue;
            // What a key writes for each of its bytes, rounded up.
            mostBytesPerByte_ = std::max(mostBytesPerByte_, (rule.right.size() + key.size() - 1) / key.size());
            keys_.push_back({&rule, std::move(key), rule.right, anchored});
        }
    }
    if (keys_.size() > std::numeric_limits<std::uint16_t>::max()) throw TableError("syllable table too large");

    std::array<std::vector<std::uint16_t>, 256> byFirstByte;
    for (std::size_t k = 0; k < keys_.size(); ++k)
        byFirstByte[static_cast<unsigned char>(keys_[k].text[0])].push_back(static_cast<std::uint16_t>(k));
    for (std::size_t first = 0; first < 256; ++first) {
        if (byFirstByte[first].empty()) continue;
        blockOf_[first] = static_cast<std::uint16_t>(lists_.size() / (kEndOfText + 1) + 1);
        for (std::size_t second = 0; second <= kEndOfText; ++second) {
            List list{static_cast<std::uint16_t>(listed_.size()), 0};
            for (std::uint16_t k : byFirstByte[first]) {
                const std::string& text = keys_[k].text;
                if (text.size() == 1 || (second != kEndOfText && static_cast<unsigned char>(text[1]) == second))
                    listed_.push_back(k);
            }
            if (listed_.size() > std::numeric_limits<std::uint16_t>::max())
                throw TableError("syllable table too large");
            list.end = static_cast<std::uint16_t>(listed_.size());
            lists_.push_back(list);
        }
    }
}

namespace {

// Keys are a few bytes long, and the first two bytes are already known to
// fit: a loop over the rest beats a call to memcmp.
bool startsWithKey(std::string_view rest, const std::string& key) {
    if (key.size() > rest.size()) return false;
    for (std::size_t i = 2; i < key.size(); ++i)
        if (rest[i] != key[i]) return false;
    return true;
}

}  // namespace

template <class Observer>
void SyllableStage::apply(std::string_view rest, std::string& out, Observer& observer) const {
    // The result is written byte by byte into room made once for the longest
    // it can be (a key of one to three letters becomes one character of
    // three bytes): appending each piece to a string would cost a call.
    out.resize(rest.size() * mostBytesPerByte_);
    char* written = out.data();
    auto write = [&](std::string_view piece) {
        for (char byte : piece) *written++ = byte;
    };
    while (!rest.empty()) {
        const Key* fit = nullptr;
        if (const std::uint16_t block = blockOf_[static_cast<unsigned char>(rest[0])]) {
            const std::size_t second = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : kEndOfText;
            const List list = lists_[(block - 1) * (kEndOfText + 1) + second];
            for (std::uint16_t k = list.begin; k < list.end; ++k) {
                const Key& key = keys_[listed_[k]];
                if (key.anchored && written != out.data()) continue;
                if (startsWithKey(rest, key.text)) {
                    fit = &key;
                    break;
                }
            }
        }
        if (fit) {
            observer.keyUsed(*fit->source);
            write(fit->value);
            rest.remove_prefix(fit->text.size());
        } else {
            std::size_t len = sequenceLength(rest, 0);
            observer.characterCarried(rest.substr(0, len));
            write(rest.substr(0, len));
            rest.remove_prefix(len);
        }
    }
    out.resize(static_cast<std::size_t>(written - out.data()));
}

template void SyllableStage::apply(std::string_view, std::string&, NoObserver&) const;
template void SyllableStage::apply(std::string_view, std::string&, TranslationObserver&) const;

std::string mapWithSets(std::string_view text, const StageTable& table) { return SyllableStage(table).apply(text); }

}  // namespace zentok::engine

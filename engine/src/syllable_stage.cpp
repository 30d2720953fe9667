#include "syllable_stage.h"

#include "utf8.h"

namespace zentok::engine {

SyllableStage::SyllableStage(const StageTable& table) {
    for (const ReplaceSet& set : table) {
        for (const Rule& rule : set) {
            const bool anchored = rule.left.starts_with('^');
            std::string key = anchored ? rule.left.substr(1) : rule.left;
            // An empty key would fit everywhere without consuming anything.
            if (key.empty()) continue;
            byFirstByte_[static_cast<unsigned char>(key[0])].push_back({&rule, std::move(key), rule.right, anchored});
        }
    }
}

namespace {

// Keys are a few bytes long, and all of one list share the first byte: a
// loop over the rest beats a call to memcmp.
bool startsWithKey(std::string_view rest, const std::string& key) {
    if (key.size() > rest.size()) return false;
    for (std::size_t i = 1; i < key.size(); ++i)
        if (rest[i] != key[i]) return false;
    return true;
}

}  // namespace

template <class Observer>
void SyllableStage::apply(std::string_view rest, std::string& out, Observer& observer) const {
    out.clear();
    // Each key of one to three letters becomes one character of three bytes:
    // room for that at once instead of growing step by step.
    out.reserve(3 * rest.size());
    while (!rest.empty()) {
        const Key* fit = nullptr;
        for (const Key& key : byFirstByte_[static_cast<unsigned char>(rest[0])]) {
            if (key.anchored && !out.empty()) continue;
            if (startsWithKey(rest, key.text)) {
                fit = &key;
                break;
            }
        }
        if (fit) {
            observer.keyUsed(*fit->source);
            out += fit->value;
            rest.remove_prefix(fit->text.size());
        } else {
            std::size_t len = sequenceLength(rest, 0);
            observer.characterCarried(rest.substr(0, len));
            out.append(rest.substr(0, len));
            rest.remove_prefix(len);
        }
    }
}

template void SyllableStage::apply(std::string_view, std::string&, NoObserver&) const;
template void SyllableStage::apply(std::string_view, std::string&, TranslationObserver&) const;

std::string mapWithSets(std::string_view text, const StageTable& table) { return SyllableStage(table).apply(text); }

}  // namespace zentok::engine

#include "engine.h"

namespace zentok::engine {

namespace {
constexpr std::string_view kQuoteSet = "quoteChars";
}

Engine::Engine(Tables tables)
    : tables_(std::move(tables)),
      lookAlikes_(tables_.lookAlikes),
      screening_(tables_.screeningSets),
      specialInputs_(tables_.specialInputs) {
    stages_.reserve(tables_.stages.size());
    for (const StageTables& stage : tables_.stages) {
        if (stage.kind == StageKind::syllables)
            stages_.emplace_back(std::in_place_type<SyllableStage>, stage.sets);
        else
            stages_.emplace_back(std::in_place_type<ReplaceStage>, stage.sets, regexCache_);
    }
    for (const ScreeningSet& set : tables_.screeningSets)
        if (set.name == kQuoteSet) quoteSet_ = &set;
    if (!quoteSet_) throw TableError("screening.txt: no set " + std::string(kQuoteSet));
    for (const Rule& rule : tables_.oldNames) {
        oldNames_.emplace(rule.left, &rule);
        oldNameSketches_.set(sketch(rule.left));
    }
    for (const OtherSpelling& other : tables_.otherSpellings) {
        oldNames_.emplace(other.line.left, &other.line);
        oldNameSketches_.set(sketch(other.line.left));
    }
}

// Length and end bytes, mixed: a few instructions where a hash of the whole
// text costs many, and enough to tell most texts from the few old names.
std::size_t Engine::sketch(std::string_view text) {
    std::size_t mixed = text.size();
    if (!text.empty()) mixed = mixed * 131 + static_cast<unsigned char>(text.front());
    if (text.size() > 1) mixed = mixed * 131 + static_cast<unsigned char>(text[text.size() - 2]);
    if (!text.empty()) mixed = mixed * 131 + static_cast<unsigned char>(text.back());
    return mixed % kSketches;
}

const Rule* Engine::oldName(std::string_view translated) const {
    if (!oldNameSketches_.test(sketch(translated))) return nullptr;
    auto it = oldNames_.find(translated);
    return it == oldNames_.end() ? nullptr : it->second;
}

// Built once and never destroyed: the engine lives as long as the process,
// and freeing its tables one by one at exit would only delay the exit.
const Engine& builtinEngine() {
    static const Engine& engine = *new Engine(loadBuiltinTables());
    return engine;
}

}  // namespace zentok::engine

#include "engine.h"

namespace zentok::engine {

Engine::Engine(Tables tables)
    : tables_(std::move(tables)),
      stages_{
          ReplaceStage(tables_.accentSets, regexCache_),    ReplaceStage(tables_.lowerCaseSets, regexCache_),
          ReplaceStage(tables_.latinSets, regexCache_),     ReplaceStage(tables_.greekSets, regexCache_),
          ReplaceStage(tables_.nasalSets, regexCache_),     SyllableStage(tables_.syllableSets),
          ReplaceStage(tables_.nasalMergeSets, regexCache_), ReplaceStage(tables_.enContractSets, regexCache_),
          ReplaceStage(tables_.glideSets, regexCache_),
      } {
    for (const Rule& rule : tables_.oldNames) oldNames_.emplace(rule.left, &rule);
}

const Rule* Engine::oldName(std::string_view translated) const {
    auto it = oldNames_.find(translated);
    return it == oldNames_.end() ? nullptr : it->second;
}

const Engine& builtinEngine() {
    static const Engine engine(loadBuiltinTables());
    return engine;
}

}  // namespace zentok::engine

#pragma once
// The engine's process-wide state: tables, compiled patterns and the stages
// built from them. Read-only once built.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "pattern.h"
#include "replace_stage.h"
#include "syllable_stage.h"
#include "tables.h"

namespace zentok::engine {

class Engine {
public:
    explicit Engine(Tables tables);

    static constexpr int kStages = 9;
    // Runs stage `n` (1 to 9) on `text`.
    std::string runStage(int n, std::string_view text) const;

    // The traditional name whose transliteration is exactly `translated`.
    const std::string* oldName(std::string_view translated) const;

    const Tables& tables() const { return tables_; }
    const PatternCache& regexCache() const { return regexCache_; }

private:
    Tables tables_;
    PatternCache regexCache_;
    std::array<std::variant<ReplaceStage, SyllableStage>, kStages> stages_;
    std::unordered_map<std::string_view, const std::string*> oldNames_;
};

// The engine built from the tables carried in the executable.
const Engine& builtinEngine();

}  // namespace zentok::engine

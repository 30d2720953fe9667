#pragma once
// The engine's process-wide state: tables, compiled patterns and the stages
// built from them. Read-only once built.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "observer.h"
#include "pattern.h"
#include "replace_stage.h"
#include "syllable_stage.h"
#include "tables.h"

namespace zentok::engine {

class Engine {
public:
    explicit Engine(Tables tables);

    static constexpr int kStages = 9;
    // Runs stage `n` (1 to 9) on `text`, writing the result into `out` with
    // `scratch` as a second buffer (neither may hold `text`), and telling
    // `observer` (NoObserver or TranslationObserver) what each rule did.
    template <class Observer>
    void runStage(int n, std::string_view text, std::string& out, std::string& scratch, Observer& observer) const {
        if (const auto* replace = std::get_if<ReplaceStage>(&stages_[n - 1]))
            replace->apply(text, out, scratch, observer);
        else
            std::get<SyllableStage>(stages_[n - 1]).apply(text, out, observer);
    }
    std::string runStage(int n, std::string_view text) const {
        NoObserver none;
        std::string out, scratch;
        runStage(n, text, out, scratch, none);
        return out;
    }

    // The old-names line whose transliteration is exactly `translated`.
    const Rule* oldName(std::string_view translated) const;

    const Tables& tables() const { return tables_; }
    const PatternCache& regexCache() const { return regexCache_; }

private:
    Tables tables_;
    PatternCache regexCache_;
    std::array<std::variant<ReplaceStage, SyllableStage>, kStages> stages_;
    std::unordered_map<std::string_view, const Rule*> oldNames_;
    // Every translation is looked up, and few are old names: a text whose
    // sketch no old name has is none of them, without a look in the map.
    static constexpr std::size_t kSketches = 4096;
    static std::size_t sketch(std::string_view text);
    std::bitset<kSketches> oldNameSketches_;
};

// The engine built from the tables carried in the executable.
const Engine& builtinEngine();

}  // namespace zentok::engine

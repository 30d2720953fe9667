#pragma once
// The engine's process-wide state: tables, compiled patterns and the stages
// built from them. Read-only once built.
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "input_notes.h"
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
    // Runs stage `n` (1 to 9) on `text`, writing the result into `first` or
    // `second` (neither may hold `text`) and telling `observer` (NoObserver
    // or TranslationObserver) what each rule did. Returns the buffer that
    // holds the result, or null when the stage left the text as it was.
    template <class Observer>
    const std::string* runStage(int n, std::string_view text, std::string& first, std::string& second,
                                Observer& observer) const {
        if (const auto* replace = std::get_if<ReplaceStage>(&stages_[n - 1]))
            return replace->apply(text, first, second, observer);
        std::get<SyllableStage>(stages_[n - 1]).apply(text, first, observer);
        return &first;
    }
    std::string runStage(int n, std::string_view text) const {
        NoObserver none;
        std::string first, second;
        const std::string* changed = runStage(n, text, first, second, none);
        return changed ? *changed : std::string(text);
    }

    // The old-names line whose transliteration is exactly `translated`.
    const Rule* oldName(std::string_view translated) const;

    const LookAlikes& lookAlikes() const { return lookAlikes_; }

    const Tables& tables() const { return tables_; }
    const PatternCache& regexCache() const { return regexCache_; }

private:
    Tables tables_;
    LookAlikes lookAlikes_;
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

#pragma once
// The engine's process-wide state: tables, compiled patterns and the stages
// built from them. Read-only once built.
#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "input_notes.h"
#include "observer.h"
#include "pattern.h"
#include "replace_stage.h"
#include "screening.h"
#include "special_inputs.h"
#include "syllable_stage.h"
#include "tables.h"

namespace zentok::engine {

class Engine {
public:
    explicit Engine(Tables tables);

    // How many stages the stage list names; they are numbered from 1.
    int stageCount() const { return static_cast<int>(stages_.size()); }
    // What the stage list says of stage `n`.
    const StageTables& stage(int n) const { return tables_.stages[static_cast<std::size_t>(n - 1)]; }

    // Runs stage `n` on `text`, writing the result into `first` or
    // `second` (neither may hold `text`) and telling `observer` (NoObserver
    // or TranslationObserver) what each rule did. Returns the buffer that
    // holds the result, or null when the stage left the text as it was.
    template <class Observer>
    const std::string* runStage(int n, std::string_view text, std::string& first, std::string& second,
                                Observer& observer) const {
        const auto& stage = stages_[static_cast<std::size_t>(n - 1)];
        if (const auto* replace = std::get_if<ReplaceStage>(&stage))
            return replace->apply(text, first, second, observer);
        std::get<SyllableStage>(stage).apply(text, first, observer);
        return &first;
    }
    std::string runStage(int n, std::string_view text) const {
        NoObserver none;
        std::string first, second;
        const std::string* changed = runStage(n, text, first, second, none);
        return changed ? *changed : std::string(text);
    }

    // The special input that the whole of `word` is; nullptr for any other word.
    const SpecialInput* specialInput(std::string_view word) const { return specialInputs_.find(word); }
    // The screening set that refuses `word`; absent when it may be translated.
    std::optional<ScreeningHit> screen(std::string_view word) const { return screening_.screen(word); }

    // The refusal of a breathing typed as a quotation mark, for a quotation
    // mark that only its place in the word gives away (an apostrophe before
    // a Greek letter).
    ScreeningHit quoteRefusal(std::string_view character) const {
        return ScreeningHit{quoteSet_->error.get(), quoteSet_->name, character};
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
    Screening screening_;
    SpecialInputIndex specialInputs_;
    std::vector<std::variant<ReplaceStage, SyllableStage>> stages_;
    const ScreeningSet* quoteSet_ = nullptr;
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

// The stages take short cuts: a replacement rule whose literal text is absent
// is never handed to the regex engine, and syllable keys are looked up by
// their first byte. On any text each stage must answer exactly what the plain
// method gives: every rule applied in table order, every key tried in table
// order. Literal-only patterns are also checked against a byte-wise
// find-and-replace, which is what they mean.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine.h"
#include "fuzz_check.h"
#include "pattern.h"
#include "utf8.h"

namespace zentok::engine {
namespace {

bool isLiteral(std::string_view pattern) {
    return pattern.find_first_of("\\.^$|?*+()[]{}") == std::string_view::npos && !pattern.empty();
}

std::string replaceLiteral(std::string_view text, std::string_view literal, std::string_view replacement) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(literal, from)) != std::string_view::npos; from = at + literal.size()) {
        out.append(text, from, at - from);
        out.append(replacement);
    }
    out.append(text, from);
    return out;
}

std::string plainReplace(const StageTable& table, std::string text, PatternCache& cache) {
    for (const ReplaceSet& set : table)
        for (const Rule& rule : set) {
            std::string next = cache.get(rule.left).replaceAll(text, rule.right);
            if (isLiteral(rule.left))
                FUZZ_CHECK(next == replaceLiteral(text, rule.left, rule.right), "a literal pattern replaces its bytes");
            text = std::move(next);
        }
    return text;
}

std::string plainMap(const StageTable& table, std::string_view rest) {
    std::string out;
    while (!rest.empty()) {
        const Rule* fit = nullptr;
        std::string_view key;
        for (const ReplaceSet& set : table) {
            for (const Rule& rule : set) {
                const bool anchored = rule.left.starts_with('^');
                key = std::string_view(rule.left).substr(anchored ? 1 : 0);
                if (key.empty() || (anchored && !out.empty())) continue;
                if (rest.starts_with(key)) {
                    fit = &rule;
                    break;
                }
            }
            if (fit) break;
        }
        if (fit) {
            out += fit->right;
            rest.remove_prefix(key.size());
        } else {
            std::size_t len = sequenceLength(rest, 0);
            out.append(rest.substr(0, len));
            rest.remove_prefix(len);
        }
    }
    return out;
}

void checkStages(const Engine& engine, std::string_view word, PatternCache& cache, bool chained) {
    std::string text(word);
    for (const StageTables& stage : engine.tables().stages) {
        std::string fast = engine.runStage(stage.number, text);
        std::string plain = stage.kind == StageKind::syllables ? plainMap(stage.sets, text)
                                                               : plainReplace(stage.sets, text, cache);
        FUZZ_CHECK(fast == plain, "a stage answers what the plain method gives");
        if (chained) text = std::move(fast);
    }
}

}  // namespace
}  // namespace zentok::engine

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zentok::engine;
    static PatternCache cache;
    const Engine& engine = builtinEngine();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Chained, as Translate runs them, and each stage on the raw bytes, so
    // that the late stages also meet Latin letters and stray bytes.
    checkStages(engine, text, cache, true);
    checkStages(engine, text, cache, false);
    return 0;
}

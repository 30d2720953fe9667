// The golden words of tests/engine/golden/words.tsv: real names and short
// made-up words, each with the record the program must give it. Together they
// make every rule of every stage table change some text, every syllable key
// serve, every screening character refuse a word, every old name and every
// note appear; a rule that no word can reach is named in the file as
// unreachable. After a deliberate change of the tables, regenerate the file
// with scripts/regenerate-golden.sh and review its diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine.h"
#include "nfc.h"
#include "golden_file.h"
#include "utf8.h"

namespace zentok::golden {
namespace {

using engine::Rule;

// The file is read once, on the first call, and the static list then serves both tests and
// unreachableRules. A file that cannot be opened yields empty content instead of an error, which
// is why GiveTheirRecords first asserts that there are lines.
const std::vector<GoldenLine>& goldenLines() {
    static const std::vector<GoldenLine> lines = [] {
        std::ifstream in(ZENTOK_GOLDEN_WORDS, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return readGoldenFile(content.str());
    }();
    return lines;
}

TEST(GoldenWords, GiveTheirRecords) {
    const std::vector<GoldenLine>& lines = goldenLines();
    ASSERT_FALSE(lines.empty()) << "cannot read " << ZENTOK_GOLDEN_WORDS;
    std::set<std::string> seen;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const GoldenLine& line = lines[n];
        // The index counts from 0, so n + 1 is the number a reader finds in the file. A faulty
        // line is reported here and passed over by the coverage test, which checks fault as well.
        if (!line.fault.empty()) {
            ADD_FAILURE() << "words.tsv line " << n + 1 << ": " << line.fault << ": " << line.text;
            continue;
        }
        if (line.kind != GoldenLine::Record) continue;
        std::string word = escape(line.word);
        // Duplicates are detected on the raw word; the escaped form serves only the messages. A
        // repeated word is still compared with the record on its own line.
        if (!seen.insert(line.word).second) ADD_FAILURE() << "golden word " << word << " stands twice";
        std::string actual = recordOf(Translate(line.word), line.word);
        // A word may be added without a record: the test then fails, but its message shows what
        // the program gives.
        if (!line.record)
            ADD_FAILURE() << "golden word " << word << " has no record yet; the program gives\n  " << actual;
        else if (actual != *line.record)
            ADD_FAILURE() << "golden word " << word << "\n  expected: " << *line.record << "\n  actual:   " << actual;
    }
}

// --- What the golden words reach --------------------------------------------

struct StageRules {
    int stage;
    std::string_view file;
    bool syllables;  // a syllable mapping, not a pattern replacement
    // Pointers into the tables of the built-in engine, flattened over its sets in table order. The
    // position in this vector is also the rule's index in the reached flags, so the two must keep
    // the same size and order.
    std::vector<const Rule*> rules;
};

std::vector<StageRules> stageRules() {
    std::vector<StageRules> stages;
    for (const engine::StageTables& table : engine::builtinEngine().tables().stages) {
        StageRules s{table.number, table.file, table.kind == engine::StageKind::syllables, {}};
        // The boundaries between sets are dropped but their order is kept. Both walkers depend on
        // it: replacements run in this order, and the first fitting syllable key wins.
        for (const engine::ReplaceSet& set : table.sets)
            for (const Rule& rule : set) s.rules.push_back(&rule);
        stages.push_back(std::move(s));
    }
    return stages;
}

// Applies the rules one at a time, as the pattern-replacement stage does,
// marking each rule that changes the text.
std::string walkReplacements(const StageRules& s, std::string text, engine::PatternCache& cache,
                             std::vector<bool>& changed) {
    // Each rule works on what the rules before it wrote, so a rule may be reached only thanks to
    // an earlier one. The caller must pass one flag for each rule.
    for (std::size_t i = 0; i < s.rules.size(); ++i) {
        std::string next = cache.get(s.rules[i]->left).replaceAll(text, s.rules[i]->right);
        // A rule that matches but writes back the same text is not marked, since only a change
        // proves that the rule matters. The comma joins both assignments under the one condition.
        if (next != text) changed[i] = true, text = std::move(next);
    }
    return text;
}

// Cuts the text as the syllable stage does, marking each key it takes.
std::string walkSyllables(const StageRules& s, std::string_view rest, std::vector<bool>& used) {
    std::string out;
    // At each position the keys are tried from the start of the table and the first that fits is
    // taken, not the longest. Each round removes a key or one character from rest, so the loop
    // ends.
    while (!rest.empty()) {
        std::size_t i = 0;
        for (; i < s.rules.size(); ++i) {
            std::string_view key = s.rules[i]->left;
            // A key that begins with ^ fits only while nothing has been written. That is not quite
            // the start of the word: after a key with an empty right side, out is still empty and
            // an anchored key may follow.
            bool anchored = key.starts_with('^');
            if (anchored) key.remove_prefix(1);
            // An empty key would fit anywhere and remove nothing from rest, so without this check
            // the loop would never end. A key that is just ^ is empty here too.
            if (!key.empty() && (!anchored || out.empty()) && rest.starts_with(key)) break;
        }
        if (i < s.rules.size()) {
            used[i] = true;
            out += s.rules[i]->right;
            // The ^ is no part of the text, so it must not be counted: the key "^x" is two bytes
            // long but takes one byte from rest.
            rest.remove_prefix(s.rules[i]->left.size() - (s.rules[i]->left.starts_with('^') ? 1 : 0));
        } else {
            // Where no key fits, one character is carried over unchanged and matching resumes
            // behind it.
            std::size_t length = engine::sequenceLength(rest, 0);
            out += rest.substr(0, length);
            rest.remove_prefix(length);
        }
    }
    return out;
}

// Typed Chinese characters could feed the joining stages anything; a rule
// counts as reached only through a word written in letters.
bool writtenInLetters(std::string_view word) {
    // The ranges take in Chinese characters, their radicals and compatibility forms, and
    // full-width forms. One such character anywhere rules out the whole word; 昂, U+6602, falls in
    // the first range.
    for (std::size_t i = 0; i < word.size(); i += engine::sequenceLength(word, i))
        if (char32_t cp = engine::codePointAt(word, i);
            (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
            (cp >= 0x20000 && cp < 0x110000))
            return false;
    return true;
}

// unreachableRules builds its keys in this same form, file, escaped left side and escaped right
// side between tabs. A change to one without the other would leave the @unreachable lines matching
// no rule.
std::string ruleName(std::string_view file, const Rule& rule) {
    return std::string(file) + "\t" + escape(rule.left) + "\t" + escape(rule.right);
}

// The number is padded to at least four digits, as in U+0077 for w. Even eight hexadecimal digits
// with the prefix and the closing zero fit the buffer.
std::string codePointName(std::string_view c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(engine::codePointAt(c, 0)));
    return buffer;
}

// hasNote compares whole notes, so these texts must equal the program's wording byte for byte.
const std::string kGreekNameNote = "若为希腊名，请根据原名转写。";
const std::string kFinalAngNote = "请手动将男性人名最后的“昂”改为“翁”。";
const std::string kAng = "昂";

// The notes on how a word was typed, each by how its text begins.
const std::vector<std::pair<std::string, std::string>> kInputNotes{
    {"mixed-scripts note\tnaming a stray Latin letter", "请注意区分拉丁字母"},
    {"mixed-scripts note\tnaming a stray Greek letter", "请注意区分希腊字母"},
    {"mixed-scripts note\twith no look-alike to name", "请注意此词混用了拉丁字母和希腊字母"},
    {"missing-breathing note\ton a Greek word", "请检查词首的元音或ρ是否漏写了气符"},
    {"pasted-forms note\ton a ligature", "请注意此词的全角字母或连字"},
    {"untranslated note\tnaming a character", "请注意此词的“"},
    {"untranslated note\tnaming a byte that is not UTF-8", "请注意此词的字节"},
};
// Only the beginning of the note, matched with starts_with.
const std::string kSeveralWordsNote = "若为多个词组成的名字，可逐词转写为";

// A translation without a list of notes has none, so the list is tested before it is dereferenced.
bool hasNote(const Translation& t, std::string_view note) {
    return t.notes && std::find(t.notes->begin(), t.notes->end(), note) != t.notes->end();
}

std::map<std::string, std::string> unreachableRules() {  // rule name -> why
    std::map<std::string, std::string> rules;
    for (const GoldenLine& line : goldenLines())
        if (line.kind == GoldenLine::UnreachableRule && line.fault.empty())
            rules.emplace(line.unreachable.file + "\t" + escape(line.unreachable.left) + "\t" +
                              escape(line.unreachable.right),
                          line.unreachable.why);
    return rules;
}

// Prints how much of each kind the words reach and fails naming every item
// that none reaches.
void reportCoverage(const std::map<std::string, bool>& items, std::size_t unreachableRules) {
    std::map<std::string, std::pair<int, int>> tally;  // kind -> reached, all
    std::string missing;
    for (const auto& [name, isReached] : items) {
        // The kind is the part of the name before the first tab: "screening\tx\tU+0077" counts
        // under "screening". A kind met for the first time starts at 0 of 0.
        auto& [hit, all] = tally[name.substr(0, name.find('\t'))];
        ++all;
        if (isReached)
            ++hit;
        else
            missing += "\n  " + name;
    }
    std::cout << "golden words reach:";
    for (const auto& [kind, count] : tally)
        std::cout << " " << kind << " " << count.first << "/" << count.second << ";";
    std::cout << " rules listed as unreachable " << unreachableRules << "\n";
    if (!missing.empty())
        ADD_FAILURE() << "reached by no golden word (add a word, or an @unreachable line saying why none can reach it):"
                      << missing;
}

// Runs in three steps: register the items other than rules as unreached, let each golden word mark
// what it reaches, then add the rules and keys with their flags and report. The rules come last
// because those listed as unreachable are held to the opposite demand.
TEST(GoldenWords, ReachEveryRuleKeyScreeningCharacterAndNote) {
    const std::vector<StageRules> stages = stageRules();
    const engine::Engine& engine = engine::builtinEngine();
    engine::PatternCache cache;
    std::vector<std::vector<bool>> reached;
    for (const StageRules& s : stages) reached.emplace_back(s.rules.size(), false);

    // Every item to reach, by name, and whether some word reaches it.
    std::map<std::string, bool> items;
    // Only need creates an item; reach ignores a name that was never registered. A name spelled
    // differently in the two places therefore shows up as an item that no word reaches.
    auto need = [&](const std::string& name) { items.emplace(name, false); };
    auto reach = [&](const std::string& name) {
        if (auto it = items.find(name); it != items.end()) it->second = true;
    };
    for (const auto& set : engine.tables().screeningSets)
        for (std::string_view c : set.chars) need("screening\t" + std::string(set.error->id) + "\t" + codePointName(c));
    for (const Rule& old : engine.tables().oldNames) need("old name\t" + old.left + "\t" + old.right);
    for (const auto& other : engine.tables().otherSpellings)
        need("old name\t" + other.line.left + "\t" + other.line.right);
    need("several-words note\ton a line of names");
    for (const auto& special : engine.tables().specialInputs) need("special input\t" + std::string(special.phrase));
    for (const char* rh : {"rh", "rH", "Rh", "RH"}) need(std::string("Greek-name note\ton ") + rh);
    need("final-syllable note\ton a translation ending in 昂");
    need("final-syllable note\tabsent from a translation with 昂 before its end");
    for (const auto& [note, start] : kInputNotes) need(note);

    for (const GoldenLine& line : goldenLines()) {
        if (line.kind != GoldenLine::Record || !line.fault.empty()) continue;
        const std::string& word = line.word;
        Translation t = Translate(word);

        if (t.error) {
            // Collects the screening characters the word contains. With two of them the refusal
            // would not tell which one caused it, so a word counts only if it holds exactly one
            // and the error returned belongs to that character's set.
            std::vector<std::pair<std::string_view, const ScreeningError*>> found;
            for (const auto& set : engine.tables().screeningSets)
                for (std::string_view c : set.chars)
                    if (word.find(c) != std::string::npos) found.emplace_back(c, set.error.get());
            if (found.size() == 1 && found[0].second == t.error)
                reach("screening\t" + std::string(t.error->id) + "\t" + codePointName(found[0].first));
            if (t.notes && t.notes->front().starts_with(kSeveralWordsNote)) reach("several-words note\ton a line of names");
            continue;
        }
        // A result with neither error nor trace has passed through no stage to walk; it can only
        // reach a special input, and only if the whole word equals the phrase and carries its
        // note.
        if (!t.trace) {
            for (const auto& special : engine.tables().specialInputs)
                if (word == special.phrase && hasNote(t, special.note)) reach("special input\t" + word);
            continue;
        }
        if (!writtenInLetters(word)) continue;

        for (const char* rh : {"rh", "rH", "Rh", "RH"})
            if (word.find(rh) != std::string::npos && hasNote(t, kGreekNameNote))
                reach(std::string("Greek-name note\ton ") + rh);
        if (t.translated.ends_with(kAng) && hasNote(t, kFinalAngNote))
            reach("final-syllable note\ton a translation ending in 昂");
        // Looks at the first 昂 and requires text behind it. A translation such as 昂x counts only
        // while the final-syllable note is absent.
        std::size_t ang = t.translated.find(kAng);
        if (ang != std::string::npos && ang + kAng.size() < t.translated.size() && !hasNote(t, kFinalAngNote))
            reach("final-syllable note\tabsent from a translation with 昂 before its end");
        if (const Rule* old = engine.oldName(t.translated)) reach("old name\t" + t.translated + "\t" + old->right);
        for (const auto& [note, start] : kInputNotes)
            if (t.notes && std::any_of(t.notes->begin(), t.notes->end(),
                                       [&prefix = start](const std::string& n) { return n.starts_with(prefix); }))
                reach(note);

        engine::NfcBuffer nfc;
        std::string text(engine::toNfc(word, nfc));  // what the first stage is given
        // Each stage is run twice on the same input: by the walker, to learn which rules act, and
        // by the engine, for the true result. If the two differ, the flags prove nothing, so the
        // assertion ends the test. The engine's output becomes the input of the next stage.
        for (std::size_t i = 0; i < stages.size(); ++i) {
            std::string walked = stages[i].syllables ? walkSyllables(stages[i], text, reached[i])
                                                       : walkReplacements(stages[i], text, cache, reached[i]);
            text = engine.runStage(stages[i].stage, text);
            ASSERT_EQ(walked, text) << "the rule walker no longer follows stage " << stages[i].stage << " for "
                                    << escape(word);
        }
    }

    // A rule listed as unreachable must stay so; every other rule and key is an item to reach.
    std::map<std::string, std::string> unreachable = unreachableRules();
    std::size_t listed = 0;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        for (std::size_t r = 0; r < stages[i].rules.size(); ++r) {
            std::string name = ruleName(stages[i].file, *stages[i].rules[r]);
            // Matched entries are erased, so whatever remains in the map after the loop names no
            // rule and is reported below. A listed rule that some word does reach fails here, and
            // its line must then go.
            if (auto it = unreachable.find(name); it != unreachable.end()) {
                EXPECT_FALSE(reached[i][r]) << "listed as unreachable but reached: " << name;
                unreachable.erase(it);
                ++listed;
                continue;
            }
            items.emplace((stages[i].syllables ? "syllable key\t" : "rule\t") + name, reached[i][r]);
        }
    }
    for (const auto& [name, why] : unreachable) ADD_FAILURE() << "@unreachable names no rule of the tables: " << name;
    reportCoverage(items, listed);
}

}  // namespace
}  // namespace zentok::golden

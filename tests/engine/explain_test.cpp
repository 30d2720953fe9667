// An explanation is Translate's own road written down: it must give the same
// answer, and every step it names must be a real rule, on the line it names,
// that really makes that change.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "pattern.h"
#include "zentok/explain.h"

namespace zentok {
namespace {

// Blank lines are skipped. A file that cannot be opened gives an empty list, which the count
// assertion in the benchmark test catches.
std::vector<std::string> benchNames() {
    std::vector<std::string> names;
    std::ifstream in(ZENTOK_BENCH_NAMES);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// The lines of a table file as the parser reads them: TABs deleted.
const std::vector<std::string>& tableFileLines(std::string_view file) {
    // Each file is read once and kept for the rest of the run. References into a std::map stay
    // valid when other files are added, so the returned one can be held. std::less<> allows the
    // lookup by string_view without making a string.
    static std::map<std::string, std::vector<std::string>, std::less<>> files;
    auto it = files.find(file);
    if (it == files.end()) {
        std::ifstream in(std::string(ZENTOK_TABLES_DIR) + "/" + std::string(file));
        // Reports a missing file but goes on with no lines; the range assertion in
        // expectWrittenOnItsLine then stops before indexing.
        EXPECT_TRUE(in) << file;
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            std::erase(line, '\t');
            lines.push_back(line);
        }
        it = files.emplace(std::string(file), std::move(lines)).first;
    }
    return it->second;
}

// Line numbers count from 1, so line n is lines[n - 1], and the two ASSERTs guard that indexing. A
// failed ASSERT leaves only this helper, not the test that called it.
void expectWrittenOnItsLine(const TableLine& rule) {
    const auto& lines = tableFileLines(rule.file);
    ASSERT_GE(rule.line, 1) << rule.file;
    ASSERT_LE(static_cast<std::size_t>(rule.line), lines.size()) << rule.file;
    if (rule.file == "old_names_other_spellings.txt") {
        // the key and the name open the line; the spellings and why follow
        EXPECT_TRUE(lines[rule.line - 1].starts_with(rule.left + rule.right)) << rule.file << ":" << rule.line;
        return;
    }
    // The whole line must match, with nothing before or after: a rule with "ch" on its left has to
    // be written as "ch→" and then its right side.
    const std::string separator = rule.file == "old_names.txt" ? "~" : "\u2192";
    EXPECT_EQ(lines[rule.line - 1], rule.left + separator + rule.right) << rule.file << ":" << rule.line;
}

engine::PatternCache& patterns() {
    static engine::PatternCache cache;
    return cache;
}

// `nfc` is the word in NFC, with its pasted forms unfolded: what the first
// stage is given.
void expectAgreesWithTranslate(const std::string& word, const std::string& nfc) {
    // Adds the word to each failure message below, without which a failure among hundreds of names
    // could not be traced to its name.
    SCOPED_TRACE(word);
    const Translation t = Translate(word);
    const Explanation e = Explain(word);
    EXPECT_EQ(e.word, word);
    EXPECT_EQ(e.translation.translated, t.translated);
    EXPECT_EQ(e.translation.notes, t.notes);
    EXPECT_EQ(e.translation.trace, t.trace);
    EXPECT_EQ(e.translation.error, t.error);
    EXPECT_FALSE(e.stagesOmitted);
    if (!t.trace) {
        // Without a trace no stage ran, as for a refused word, so there is no chain to follow.
        EXPECT_TRUE(e.stages.empty());
        return;
    }

    ASSERT_EQ(e.stages.size(), 9u);
    // The stages form a chain: text holds what the next stage must be given, first the NFC word
    // and then each stage's output.
    std::string text = nfc;
    for (const StageExplanation& stage : e.stages) {
        SCOPED_TRACE(stage.number);
        EXPECT_EQ(stage.input, text);
        // Stage numbers count from 1 and the trace from 0, so stage 6 is compared with element 5.
        EXPECT_EQ(stage.output, t.trace->at(stage.number - 1));
        EXPECT_TRUE(stage.file.ends_with(".txt"));
        // Stage 6 cuts the text into syllables instead of applying rules, so it is checked through
        // its cuts. Joined in order, the consumed pieces must give the whole input and the written
        // ones the whole output, which shows up a lost, doubled or misplaced piece.
        if (stage.number == 6) {
            EXPECT_TRUE(stage.rules.empty());
            std::string consumed, written;
            for (const SyllableCut& cut : stage.cuts) {
                consumed += cut.consumed;
                written += cut.written;
                // A cut without a key holds text that no key fits, so it has no table line to look
                // up.
                if (!cut.key) continue;
                EXPECT_EQ(cut.key->file, stage.file);
                EXPECT_EQ(cut.key->right, cut.written);
                expectWrittenOnItsLine(*cut.key);
            }
            EXPECT_EQ(consumed, stage.input);
            EXPECT_EQ(written, stage.output);
        } else {
            EXPECT_TRUE(stage.cuts.empty());
            // Replays the rules in order: each must start from the text the last one left, change
            // it, and give the same result when its pattern is applied here independently. The
            // final text must be the stage's output, so a rule missing from the list breaks the
            // chain.
            std::string current = stage.input;
            for (const RuleApplication& applied : stage.rules) {
                EXPECT_EQ(applied.rule.file, stage.file);
                EXPECT_EQ(applied.before, current);
                EXPECT_NE(applied.after, applied.before);
                EXPECT_EQ(patterns().get(applied.rule.left).replaceAll(applied.before, applied.rule.right), applied.after);
                expectWrittenOnItsLine(applied.rule);
                current = applied.after;
            }
            EXPECT_EQ(current, stage.output);
        }
        text = stage.output;
    }

    std::vector<std::string> notes;
    for (const NoteExplanation& note : e.notes) {
        notes.push_back(note.text);
        // An old-name note must carry a table line and other reasons must not. A mixed-scripts
        // note may come with or without one, so it is exempt.
        if (note.reason != "mixed-scripts") EXPECT_EQ(note.line.has_value(), note.reason == "old-name");
        if (!note.line) continue;
        // The left side of an old-name line is the translated form, that of a mixed-scripts line a
        // letter the note must mention. For both, the note must contain the right side.
        if (note.reason == "old-name") EXPECT_EQ(note.line->left, t.translated);
        if (note.reason == "mixed-scripts") EXPECT_NE(note.text.find(note.line->left), std::string::npos);
        EXPECT_NE(note.text.find(note.line->right), std::string::npos);
        expectWrittenOnItsLine(*note.line);
    }
    // Translate leaves its optional empty when there are no notes, where Explain has an empty
    // list; value_or makes the two comparable. The order of the notes counts as well.
    EXPECT_EQ(notes, t.notes.value_or(std::vector<std::string>{}));
}

// For words already in NFC with nothing to unfold, which reach the first stage unchanged.
void expectAgreesWithTranslate(const std::string& word) { expectAgreesWithTranslate(word, word); }

// A ligature or a full-width letter reaches the stages as its plain letters.
TEST(Explain, GivesTheStagesThePlainLetters) {
    expectAgreesWithTranslate("\uFB02avius", "flavius");
    expectAgreesWithTranslate("\uFF23\uFF41\uFF45\uFF53\uFF41\uFF52", "Caesar");
    // A free-standing smooth breathing before a capital Alpha, U+1FBF U+0391, becomes the single
    // letter U+1F08.
    expectAgreesWithTranslate("\u1FBF\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", "\u1F08\u03B8\u1FC6\u03BD\u03B1\u03B9");
}

TEST(Explain, AgreesWithTranslateOnEveryBenchmarkName) {
    const auto names = benchNames();
    // A missing or shortened list would otherwise let the loop pass with little or nothing
    // checked.
    ASSERT_GT(names.size(), 300u);
    for (const std::string& name : names)
        if (name != "\uFB02avius") expectAgreesWithTranslate(name);  // its stages begin with "flavius", below
}

TEST(Explain, AgreesWithTranslateOnUnusualWords) {
    // The literal "a\xff" "b" is in two pieces because a hex escape takes in all the hex digits
    // that follow and would read \xffb. Eta with a macron, U+03B7 U+0304, has no composed form, so
    // NFC leaves that word as it is and it can stand in this list.
    for (const char* word : {"", "abc3", "marcus-tullius", "汉字", "Byzantion", "Rhea", "a\xff" "b", "\u03DA",
                             "\u1F08\u03B8\u03B7\u0304\u03BD\u03B7", "赫若多托斯", "P\u03CC\u03B4\u03BF\u03C2",
                             "\u0397\u03C1\u03CC\u03B4\u03BF\u03C4\u03BF\u03C2", "\u039A\u03C1\u03BF\u03B9\u03C3o\u03C2"})
        expectAgreesWithTranslate(word);
    // The stages are given the word in NFC.
    expectAgreesWithTranslate("\u1F08\u03B8\u03B7\u0301\u03BD\u03B7", "\u1F08\u03B8\u03AE\u03BD\u03B7");
    // Here NFC does compose: Eta and the rough breathing U+0314 become U+1F29, omicron and the
    // acute U+0301 become U+03CC.
    expectAgreesWithTranslate("\u0397\u0314\u03C1\u03BF\u0301\u03B4\u03BF\u03C4\u03BF\u03C2",
                              "\u1F29\u03C1\u03CC\u03B4\u03BF\u03C4\u03BF\u03C2");
}

TEST(Explain, NamesTheLookAlikeLineOfAMixedScriptsNote) {
    const Explanation e = Explain("X\u03AF\u03BF\u03C2");  // Latin X, Greek ίος
    ASSERT_EQ(e.notes.size(), 1u);
    EXPECT_EQ(e.notes[0].reason, "mixed-scripts");
    ASSERT_TRUE(e.notes[0].line);
    EXPECT_EQ(e.notes[0].line->file, "look_alike.txt");
    EXPECT_EQ(e.notes[0].line->left, "X");
    EXPECT_EQ(e.notes[0].line->right, "\u03A7");
    expectWrittenOnItsLine(*e.notes[0].line);

    // The capital Eta that begins this word has no breathing mark. Its note comes from no table
    // line, so none may be named.
    const Explanation breathing = Explain("\u0397\u03C1\u03CC\u03B4\u03BF\u03C4\u03BF\u03C2");
    ASSERT_EQ(breathing.notes.size(), 1u);
    EXPECT_EQ(breathing.notes[0].reason, "missing-breathing");
    EXPECT_FALSE(breathing.notes[0].line);
}

TEST(Explain, LeavesOutTheStagesOfAVeryLongWord) {
    // The limit is inclusive: a word of exactly this many bytes still gets its stages.
    const std::string longest(kLongestExplainedWord, 'a');
    expectAgreesWithTranslate(longest);
    EXPECT_FALSE(Explain(longest).stagesOmitted);

    // Grows by whole names until it passes the limit, so it ends one to six bytes above it.
    std::string tooLong;
    while (tooLong.size() <= kLongestExplainedWord) tooLong += "Caesar";
    const Explanation e = Explain(tooLong);
    EXPECT_TRUE(e.stagesOmitted);
    EXPECT_TRUE(e.stages.empty());
    // Only the explanation is shortened: the translation inside it keeps its full trace and form.
    EXPECT_EQ(e.translation.trace, Translate(tooLong).trace);
    EXPECT_EQ(e.translation.translated, Translate(tooLong).translated);
    // The added space gets the word refused, so no stage runs and none counts as left out,
    // although the word is over the limit.
    EXPECT_FALSE(Explain(tooLong + " ").stagesOmitted);  // screened before any stage
    EXPECT_TRUE(Explain(tooLong + " ").screening);
}

TEST(Explain, ArchimedesRuleByRule) {
    const Explanation e = Explain("Archimedes");
    ASSERT_EQ(e.stages.size(), 9u);
    // Index 0 is stage 1. Rules that leave the text as it was are not listed, so a stage without
    // effect has an empty list.
    EXPECT_TRUE(e.stages[0].rules.empty());
    ASSERT_EQ(e.stages[1].rules.size(), 1u);
    EXPECT_EQ(e.stages[1].rules[0].rule.left, "A");
    EXPECT_EQ(e.stages[1].rules[0].after, "archimedes");
    ASSERT_EQ(e.stages[2].rules.size(), 1u);
    EXPECT_EQ(e.stages[2].rules[0].rule.left, "ch");
    EXPECT_EQ(e.stages[2].rules[0].rule.file, "latin.txt");

    std::vector<std::string> keys;
    // The keys join to "arcimedes", without the h, since the rule on "ch" ran in stage 3. A cut
    // without a key would show up as "(carried)" and fail the comparison.
    for (const SyllableCut& cut : e.stages[5].cuts) keys.push_back(cut.key ? cut.key->left : "(carried)");
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "r", "ci", "me", "de", "s"}));
    EXPECT_EQ(e.stages[5].name, "syllableSets");

    ASSERT_EQ(e.notes.size(), 1u);
    EXPECT_EQ(e.notes[0].reason, "old-name");
    EXPECT_EQ(e.notes[0].line->file, "old_names.txt");
    EXPECT_EQ(e.notes[0].line->right, "阿基米德");
}

TEST(Explain, NamesTheCharactersNoKeyFits) {
    // Keys cover a, b and c, so the digamma alone is left over.
    const Explanation e = Explain("abcϝ");
    std::vector<std::string> carried;
    for (const SyllableCut& cut : e.stages.at(5).cuts)
        if (!cut.key) carried.push_back(cut.consumed);
    EXPECT_EQ(carried, std::vector<std::string>{"ϝ"});
}

TEST(Explain, NamesTheSpecialInputAndTheScreeningSet) {
    // A fixed phrase is recognised as the whole word. Its note is the first of the translation's
    // notes, and it is not screened.
    const Explanation special = Explain("罗念生");
    ASSERT_TRUE(special.specialInput);
    EXPECT_EQ(special.specialInput->phrase, "罗念生");
    EXPECT_EQ(special.specialInput->note, special.translation.notes->at(0));
    EXPECT_FALSE(special.screening);

    struct Case {
        const char* word;
        std::string_view set;
        const char* character;
        char32_t codePoint;
    };
    // Each row holds a refused word, then the set, character and code point to be named. In
    // "Cae1sar0" that is the 0, although the 1 stands earlier in the word; in the row with w,
    // U+2019 and a Cyrillic letter, spellingChars is named, not cyrillicChars.
    for (const Case& c : {Case{"Wilhelm", "spellingChars", "W", U'W'}, Case{"Marcus Tullius", "spellingChars", " ", U' '},
                          Case{"abc\u2018", "quoteChars", "\u2018", 0x2018}, Case{"Ἰησοῦ\u03DB", "stigmaChars", "\u03DB", 0x3DB},
                          Case{"Ci\u0441ero", "cyrillicChars", "\u0441", 0x441},
                          Case{"Roma\u00B9", "digitChars", "\u00B9", 0xB9}, Case{"Cae1sar0", "digitChars", "0", U'0'},
                          Case{"w\u2019\u0441", "spellingChars", "w", U'w'},
                          Case{"Roma\u00A0", "spellingChars", "\u00A0", 0xA0},
                          // The order of the sets and of their characters
                          // decides, not where in the word they stand.
                          Case{"\u0441\u2019\u00DFw", "spellingChars", "w", U'w'}}) {
        const Explanation e = Explain(c.word);
        ASSERT_TRUE(e.screening) << c.word;
        EXPECT_EQ(e.screening->set, c.set);
        EXPECT_EQ(e.screening->character, c.character);
        EXPECT_EQ(e.screening->codePoint, c.codePoint);
        EXPECT_EQ(e.screening->error, e.translation.error);
        // A refused word is not also a fixed phrase, the counterpart of the check on the phrase
        // above.
        EXPECT_FALSE(e.specialInput);
    }
    // An ordinary word must come through with no screening at all.
    EXPECT_FALSE(Explain("Roma").screening);
}

}  // namespace
}  // namespace zentok

// The lists that describe the engine (stages.txt, screening.txt,
// special_inputs.txt): what the built-in ones hold, and the faults in a list
// that must stop the program at start-up instead of changing what it does.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine.h"
#include "other_spellings.h"
#include "zentok/translate.h"
#include "screening.h"
#include "special_inputs.h"
#include "stage_list.h"

namespace zentok::engine {
namespace {

TEST(BuiltinLists, NameNineStagesOneOfThemSyllableMapping) {
    const Tables& t = builtinEngine().tables();
    std::vector<std::string_view> files;
    for (const StageTables& stage : t.stages) {
        files.push_back(stage.file);
        // Compares two conditions, so it fails both when syllable.txt is of another kind and when
        // another table is a syllable mapping.
        EXPECT_EQ(stage.kind == StageKind::syllables, stage.file == "syllable.txt") << stage.file;
        EXPECT_FALSE(stage.title.empty()) << stage.file;
    }
    // The order is pinned along with the names, because each stage works on the text the stage
    // before it left.
    EXPECT_EQ(files, (std::vector<std::string_view>{"accent.txt", "lower_case.txt", "latin.txt", "greek.txt",
                                                     "nasal.txt", "syllable.txt", "nasal_merge.txt", "en_contract.txt",
                                                     "glide.txt"}));
    EXPECT_EQ(builtinEngine().stageCount(), 9);
}

// Pins the order of the sets as well as their sizes: when a word holds characters of several sets,
// the earlier set decides the error. A character added to or removed from a set must be followed
// by a new count here.
TEST(BuiltinLists, ScreenFiveSetsAndAnswerEightPhrases) {
    const Tables& t = builtinEngine().tables();
    std::vector<std::pair<std::string_view, std::size_t>> sets;
    for (const ScreeningSet& set : t.screeningSets) sets.emplace_back(set.name, set.chars.size());
    EXPECT_EQ(sets, (std::vector<std::pair<std::string_view, std::size_t>>{
                        {"spellingChars", 112}, {"quoteChars", 5}, {"stigmaChars", 1}, {"cyrillicChars", 18}, {"digitChars", 40}}));
    // The one member that is a zero byte stays a character of its own.
    const auto& spelling = t.screeningSets[0].chars;
    // The length is given because the plain literal "\0" would convert to an empty string, not to
    // a string of one zero byte.
    EXPECT_EQ(std::count(spelling.begin(), spelling.end(), std::string(1, '\0')), 1);
    EXPECT_EQ(t.specialInputs.size(), 8u);
}

struct Malformed {
    // Passed on as a C string, so a case cannot contain a zero byte: the text would end there.
    const char* text;
    const char* fault;  // what the message must say, after "FILE:LINE: " where there is a line
};

// Turns a refusal into its message so that the cases can be compared as text. A list that is
// wrongly accepted gives "(no fault)", which begins with none of the expected messages. Exceptions
// other than TableError are not caught and fail the test.
std::string faultOf(auto parse, const char* text) {
    try {
        parse(text);
    } catch (const TableError& e) {
        return e.what();
    }
    return "(no fault)";
}

TEST(StageList, RefusesAMalformedList) {
    const Malformed cases[] = {
        {"", "l.txt: no stage"},
        {"// only a comment\n", "l.txt: no stage"},
        {"1\ta\ta.txt\tpatterns\n", "l.txt:1: a stage has five columns"},
        {"1\ta\ta.txt\tpatterns\tT\textra\n", "l.txt:1: a stage has five columns"},
        {"2\ta\ta.txt\tpatterns\tT\n", "l.txt:1: stage number 2 where 1 is due"},
        {"1\ta\ta.txt\tpatterns\tT\n1\tb\tb.txt\tpatterns\tT\n", "l.txt:2: stage number 1 where 2 is due"},
        {"1\ta\ta.txt\tregex\tT\n", "l.txt:1: unknown kind \"regex\""},
        {"1\ta\ta.txt\tpatterns\tT\n2\ta\tb.txt\tpatterns\tU\n", "l.txt:2: the name a is given twice"},
        {"1\ta\ta.txt\tpatterns\tT\n2\tb\ta.txt\tpatterns\tU\n", "l.txt:2: the table a.txt is given twice"},
        {"1\ta\ta.txt\tpatterns\tT\r\n", "l.txt:1: carriage return"},
        {"=== stages\n1\ta\ta.txt\tpatterns\tT\n", "l.txt:1: the stage list has no groups"},
    };
    // Position 0 means that the message begins with the expected text; what follows it may be
    // worded freely.
    for (const Malformed& c : cases)
        EXPECT_EQ(faultOf([](const char* t) { return parseStageList(t, "l.txt"); }, c.text).find(c.fault), 0u)
            << c.text << " gave " << faultOf([](const char* t) { return parseStageList(t, "l.txt"); }, c.text);
}

TEST(StageList, ReadsColumnsAlignedWithSeveralTabs) {
    // A run of tabs separates two columns just as one tab does, so "1\t\tacc" has no empty column
    // in between. Spaces do not separate: the title e–n 合并 stays whole. The comment and the empty
    // line yield no stage.
    const auto stages = parseStageList("// a comment\n\n1\t\tacc\t\ta.txt\tpatterns\te–n 合并\n2\ts\ts.txt\tsyllables\tT\n",
                                       "l.txt");
    // Fatal, because the lines below index into the result.
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].name, "acc");
    EXPECT_EQ(stages[0].file, "a.txt");
    EXPECT_EQ(stages[0].title, "e–n 合并");
    EXPECT_EQ(stages[1].number, 2);
    EXPECT_EQ(stages[1].kind, StageKind::syllables);
}

TEST(ScreeningList, RefusesAMalformedList) {
    const Malformed cases[] = {
        {"", "s.txt: no screening set"},
        {"error\tx\n", "s.txt:1: a line before the first set"},
        {"=== a\nmessage\tM\nU+0077\n", "s.txt:1: a needs its error and its message"},
        {"=== a\nerror\tx\nU+0077\n", "s.txt:1: a needs its error and its message"},
        {"=== a\nerror\tx\nmessage\tM\n", "s.txt:1: a has no member"},
        {"=== a\nerror\tx\nerror\ty\nmessage\tM\nU+0077\n", "s.txt:3: error is given twice"},
        {"=== a\nerror\tx\tz\nmessage\tM\nU+0077\n", "s.txt:2: error takes one column"},
        {"=== a\nerror\tx\nmessage\tM\nw\n", "s.txt:4: \"w\" is neither a code point"},
        {"=== a\nerror\tx\nmessage\tM\nU+77\n", "s.txt:4: \"U+77\" is neither a code point"},
        {"=== a\nerror\tx\nmessage\tM\nU+D800\n", "s.txt:4: \"U+D800\" is neither a code point"},
        {"=== a\nerror\tx\nmessage\tM\nU+110000\n", "s.txt:4: \"U+110000\" is neither a code point"},
        {"=== a\nerror\tx\nmessage\tM\nU+0077\tW\n", "s.txt:4: the character beside U+0077 is another one"},
        {"=== a\nerror\tx\nmessage\tM\nU+0077\tw\tw\n", "s.txt:4: a member has at most two columns"},
        {"=== a\nerror\tx\nmessage\tM\nU+0030..U+0030\n", "s.txt:4: a range is written"},
        {"=== a\nerror\tx\nmessage\tM\nU+0030..U+0039\tx\n", "s.txt:4: a range has no second column"},
        {"=== a\nerror\tx\nmessage\tM\nU+0077\nU+0077\n", "s.txt:5: a member given twice"},
        {"=== a\nerror\tx\nmessage\tM\nU+0030..U+0039\n=== b\nerror\ty\nmessage\tM\nU+0035\n",
         "s.txt:8: a member of a as well"},
        {"=== a\nerror\tx\nmessage\tM\nU+0077\n=== a\nerror\ty\nmessage\tM\nU+0078\n",
         "s.txt:5: the set a is given twice"},
        {"=== a\nerror\tx\nmessage\tM\nU+0077\n=== b\nerror\tx\nmessage\tM\nU+0078\n",
         "s.txt:5: the error x is given twice"},
        {"=== \nerror\tx\nmessage\tM\nU+0077\n", "s.txt:1: a set without a name"},
    };
    auto parse = [](const char* t) { return parseScreeningSets(t, "s.txt"); };
    for (const Malformed& c : cases)
        EXPECT_EQ(faultOf(parse, c.text).find(c.fault), 0u) << c.text << " gave " << faultOf(parse, c.text);
}

// Members by code point, ranges and all, in the order they are written: the
// first set that holds a character of the word decides, then the member
// written first.
TEST(ScreeningList, ChecksInTheOrderWritten) {
    // The set named later is written first on purpose, so that the order in the list and the order
    // in the word disagree in both searches below.
    const auto sets = parseScreeningSets(
        "=== later\nerror\tb\nmessage\tM2\nU+0078\tx\n"
        "=== first\nerror\ta\nmessage\tM1\nU+0031..U+0033\nU+00A0\n",
        "s.txt");
    ASSERT_EQ(sets.size(), 2u);
    // A range is expanded into its members, both ends included, in rising order: U+0031..U+0033
    // gives 1, 2 and 3.
    EXPECT_EQ(sets[1].chars, (std::vector<std::string>{"1", "2", "3", "\u00A0"}));
    const Screening screening(sets);
    EXPECT_FALSE(screening.screen("abc"));
    // Here 3 comes before x in the word, yet x decides, because its set is written first.
    auto hit = screening.screen("a3x\u00A0");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->set, "later");
    EXPECT_EQ(hit->error->id, "b");
    hit = screening.screen("a\u00A03");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->character, "3");
    EXPECT_EQ(hit->error->message, "M1");
}

TEST(SpecialInputList, RefusesAMalformedList) {
    // Each group has exactly one note and at least one phrase, and a phrase may stand in one group
    // only; otherwise a lookup would have two notes to choose from. The last case writes a
    // followed by a combining acute accent, which NFC would join into one character.
    const Malformed cases[] = {
        {"", "p.txt: no special input"},
        {"phrase\tx\n", "p.txt:1: a line before the first group"},
        {"=== g\nphrase\tx\n", "p.txt:1: a group needs its note"},
        {"=== g\nnote\tN\n", "p.txt:1: a group needs its note"},
        {"=== g\nnote\tN\nnote\tO\nphrase\tx\n", "p.txt:3: a group has one note"},
        {"=== g\nnote\tN\nword\tx\n", "p.txt:3: a line is \"note\" or \"phrase\""},
        {"=== g\nnote\tN\nphrase\tx\ty\n", "p.txt:3: a line is \"note\" or \"phrase\""},
        {"=== g\nnote\tN\nphrase\tx\nphrase\tx\n", "p.txt:4: the phrase is given twice"},
        {"=== g\nnote\tN\nphrase\tx\n=== h\nnote\tO\nphrase\tx\n", "p.txt:6: the phrase is given twice"},
        {"=== g\nnote\tN\nphrase\ta\u0301\n", "p.txt:3: the phrase is not in NFC"},
    };
    auto parse = [](const char* t) { return parseSpecialInputs(t, "p.txt"); };
    for (const Malformed& c : cases)
        EXPECT_EQ(faultOf(parse, c.text).find(c.fault), 0u) << c.text << " gave " << faultOf(parse, c.text);
}

TEST(SpecialInputList, GivesEveryPhraseItsGroupsNote) {
    // In the first group the phrase x comes before the note, so the note belongs to the group as a
    // whole and not just to the phrases below it.
    const auto inputs = parseSpecialInputs("=== g\nphrase\tx\nnote\tN\nphrase\ty\n=== h\nnote\tO\nphrase\tz\n", "p.txt");
    ASSERT_EQ(inputs.size(), 3u);
    const SpecialInputIndex index(inputs);
    EXPECT_EQ(index.find("y")->note, "N");
    EXPECT_EQ(index.find("z")->note, "O");
    // Only a whole phrase is found: xy starts with one phrase and ends with another, ay merely
    // ends with one, and the empty word is no phrase. Each gives a null pointer, so a caller must
    // test the result before reading the note.
    EXPECT_EQ(index.find("xy"), nullptr);
    EXPECT_EQ(index.find("ay"), nullptr);
    EXPECT_EQ(index.find(""), nullptr);
}

TEST(OtherSpellingsList, RefusesAMalformedList) {
    // Takes the place of old_names.txt, with the single key 若玛 for 罗马. The parser needs it to
    // refuse keys that the other list already has.
    const ReplaceSet first{Rule{"若玛", "罗马", {}}};
    // A key already in the first list is refused whichever name it gives, but with different
    // messages: 若玛 with 罗马城 contradicts the list, 若玛 with 罗马 merely repeats it. A key may not
    // return under another heading either. The last case ends its Greek column with a comma, which
    // leaves an empty spelling behind it.
    const Malformed cases[] = {
        {"", "o.txt: no line"},
        {"若美\t罗马\tῬώμη\tRoma\n", "o.txt:1: a line before the first group"},
        {"=== Latin forms\n若美\t罗马\tῬώμη\tRoma\n", "o.txt:1: \"Latin forms\" is no kind of spelling"},
        {"=== Greek form\n若美\t罗马\tῬώμη\n", "o.txt:2: a line is the translation"},
        {"=== Greek form\n若玛\t罗马城\tRoma\t-\n", "o.txt:2: old_names.txt has this key with the name 罗马"},
        {"=== Greek form\n若玛\t罗马\tRoma\t-\n", "o.txt:2: old_names.txt has this key already"},
        {"=== Greek form\n若美\t罗马\tῬώμη\t-\n=== new name\n若美\t罗马\tῬώμη\t-\n", "o.txt:4: the key is given twice"},
        {"=== Greek form\n若美\t罗马\tῬώμη, \t-\n", "o.txt:2: an empty spelling"},
    };
    auto parse = [&](const char* t) { return parseOtherSpellings(t, "o.txt", first); };
    for (const Malformed& c : cases)
        EXPECT_EQ(faultOf(parse, c.text).find(c.fault), 0u) << c.text << " gave " << faultOf(parse, c.text);
}

// Each line says which spellings it serves: each of them must be translated
// to the line's key, or the line would wait for a word that never comes.
TEST(OtherSpellingsList, EverySpellingGivesItsKey) {
    const Tables& t = builtinEngine().tables();
    ASSERT_FALSE(t.otherSpellings.empty());
    // Runs each spelling through the whole program, so a change to a stage table can break a line
    // of this list. The key in the list must then follow the new translation.
    for (const OtherSpelling& other : t.otherSpellings)
        for (std::string_view spelling : other.spellings) {
            const Translation translation = Translate(spelling);
            EXPECT_EQ(translation.translated, other.line.left) << spelling;
            // Fatal, because the search below dereferences the notes.
            ASSERT_TRUE(translation.notes) << spelling;
            // A word may carry other notes as well, so the expected one is searched for among
            // them, compared as a whole.
            EXPECT_NE(std::find(translation.notes->begin(), translation.notes->end(),
                                "若为名人或名地，可使用旧译名“" + other.line.right + "”。"),
                      translation.notes->end())
                << spelling;
        }
}

}  // namespace
}  // namespace zentok::engine

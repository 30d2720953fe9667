#include <gtest/gtest.h>

#include <random>

#include "zentok/translate.h"

namespace zentok {
namespace {

using Notes = std::vector<std::string>;
const std::string kGreekNote = "若为希腊名，请根据原名转写。";
const std::string kFinalAng = "请手动将男性人名最后的“昂”改为“翁”。";
std::string old(const std::string& name) { return "若为名人或名地，可使用旧译名“" + name + "”。"; }

// Translations through every table family: spelling, Greek romanisation,
// nasals, syllables, joining, and characters no table knows.
class Translations : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(Translations, MatchTheScheme) {
    Translation t = Translate(GetParam().first);
    EXPECT_EQ(t.translated, GetParam().second);
    EXPECT_EQ(t.error, nullptr);
    ASSERT_TRUE(t.trace);
    EXPECT_EQ(t.trace->size(), 9u);
    EXPECT_EQ(t.trace->back(), t.translated);
}

INSTANTIATE_TEST_SUITE_P(
    Latin, Translations,
    ::testing::Values(
        std::pair{"zeus", "孜得乌斯"}, std::pair{"augustus", "奥古斯图斯"}, std::pair{"octavius", "欧克塔维乌斯"},
        std::pair{"quintus", "克维恩图斯"}, std::pair{"pompeii", "珀姆佩依"}, std::pair{"la\u00EBrtes", "拉厄尔忒斯"},
        std::pair{"campania", "坎帕尼阿"}, std::pair{"constantinus", "孔斯坦提努斯"}, std::pair{"laocoon", "拉欧科昂"},
        std::pair{"sapiens", "撒皮恩斯"}, std::pair{"empedocles", "恩佩多克勒斯"}, std::pair{"een", "恩"},
        std::pair{"uenus", "威努斯"}, std::pair{"venus", "威努斯"}, std::pair{"euander", "厄万得尔"},
        std::pair{"aiis", "阿依斯"}, std::pair{"iis", "伊伊斯"}, std::pair{"dana\u00EB", "达纳厄"},
        std::pair{"iamblichus", "彦卜利库斯"}, std::pair{"chalcis", "卡珥奇斯"}, std::pair{"thucydides", "图曲迪得斯"},
        std::pair{"khaos", "卡欧斯"}, std::pair{"xerxes", "克色尔克色斯"}, std::pair{"quintilianus", "克维恩提利阿努斯"},
        std::pair{"aqua", "阿克瓦"}, std::pair{"Julius", "尤利乌斯"}, std::pair{"kalendae", "卡冷代"},
        std::pair{"\u00C6n\u0113\u0101s", "埃内阿斯"}, std::pair{"D\u012B\u0101na", "迪阿纳"}, std::pair{"\u0101e", "埃"},
        std::pair{"archela\u00FCs", "阿尔刻拉乌斯"}, std::pair{"\uFB02avius", "弗拉维乌斯"}, std::pair{"phoebus", "佛伊布斯"},
        std::pair{"Phaethon", "蜚同"}, std::pair{"olympia", "欧吕姆皮阿"}, std::pair{"nympha", "倪姆法"},
        std::pair{"commodus", "孔摩都斯"}, std::pair{"ambrosius", "安卜若西乌斯"}, std::pair{"cymbalum", "群巴路姆"},
        std::pair{"agamemnon", "阿伽美姆农"}, std::pair{"\u00C6NEAS", "埃内阿斯"}, std::pair{"Hannibal", "罕尼巴珥"},
        std::pair{"Carthago", "卡尔塔戈"}, std::pair{"Alpes", "阿珥佩斯"}));

INSTANTIATE_TEST_SUITE_P(
    Greek, Translations,
    ::testing::Values(
        std::pair{"\u1F38\u03AC\u03C3\u03C9\u03BD", "伊阿松"}, std::pair{"Ἰάμβλιχος", "伊安卜利科斯"},
        std::pair{"\u03A6\u03B1\u03AD\u03B8\u03C9\u03BD", "法厄同"}, std::pair{"Ἀριστοτέλης", "阿瑞斯托忒勒斯"},
        std::pair{"Ζεύς", "孜得乌斯"}, std::pair{"Ἀθῆναι", "阿忒奈"}, std::pair{"Αἰσχύλος", "埃斯曲洛斯"},
        std::pair{"Αἵμων", "海蒙"}, std::pair{"Αὐτόλυκος", "奥托吕科斯"}, std::pair{"Οὐρανός", "乌剌诺斯"},
        std::pair{"Εὐριπίδης", "厄乌瑞皮得斯"}, std::pair{"Οἰδίπους", "欧伊迪普斯"}, std::pair{"Θρᾷξ", "特剌伊克斯"},
        std::pair{"ἄγγελος", "安革洛斯"}, std::pair{"Σφίγξ", "斯芬克斯"}, std::pair{"Ὀλυμπία", "欧吕姆皮阿"},
        std::pair{"Φίλιππος", "菲利璞珀斯"}, std::pair{"Ἵππαρχος", "希璞帕尔科斯"}, std::pair{"Πύῤῥος", "丕尔若斯"},
        std::pair{"Ῥόδος", "若多斯"}, std::pair{"Ἰωκάστη", "伊欧卡斯忒"}, std::pair{"Ἰνδός", "印多斯"},
        std::pair{"Ἰμβρος", "印卜若斯"}, std::pair{"Ἱέρων", "希厄戎"}, std::pair{"υἱός", "绪约斯"},
        std::pair{"Ἀΐδης", "阿伊得斯"}, std::pair{"ἀϋτή", "阿玉忒"}, std::pair{"ᾠδή", "欧伊得"},
        std::pair{"\u0390", "伊"}, std::pair{"ΑΘΗΝΑΙ", "阿忒奈"}, std::pair{"ΪΑ", "伊阿"},
        std::pair{"\u1F08\u03B8\u1F75\u03BD\u03B7", "阿忒内"}, std::pair{"\u1F08\u03B8\u03AE\u03BD\u03B7", "阿忒内"}));

// Characters that no table knows are carried through in their place.
INSTANTIATE_TEST_SUITE_P(
    Unknown, Translations,
    ::testing::Values(std::pair{"marcus-tullius", "玛尔库斯-图珥利乌斯"},
                      std::pair{"汉字", "汉字"}, std::pair{"\u00C4neas", "\u00C4内阿斯"},
                      std::pair{"\u03DA", "\u03DA"}, std::pair{"", ""}));

struct NotesCase {
    std::string input;
    std::string translated;
    std::optional<Notes> notes;
};

// A failing case names its word.
void PrintTo(const NotesCase& c, std::ostream* os) { *os << "\"" << c.input << "\""; }

class NotesOfTranslate : public ::testing::TestWithParam<NotesCase> {};

TEST_P(NotesOfTranslate, ComeInOrder) {
    Translation t = Translate(GetParam().input);
    EXPECT_EQ(t.translated, GetParam().translated);
    EXPECT_EQ(t.notes, GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Words, NotesOfTranslate,
    ::testing::Values(NotesCase{"Archimedes", "阿尔奇美得斯", Notes{old("阿基米德")}},
                      NotesCase{"Pompeius", "珀姆佩尤斯", Notes{old("庞培")}},
                      NotesCase{"Caesar", "凯撒尔", Notes{old("凯撒")}},
                      NotesCase{"Byzantion", "彼孜丹提昂", Notes{kFinalAng, old("拜占庭")}},
                      NotesCase{"Rhea", "尔赫阿", Notes{kGreekNote}},
                      NotesCase{"\u1FEC\u03AD\u03B1", "热阿", std::nullopt},
                      NotesCase{"\u1FEC\u1F73\u03B1", "热阿", std::nullopt},
                      NotesCase{"Cicero", "奇刻若", Notes{old("西塞罗")}},
                      NotesCase{"Homerus", "霍美茹斯", Notes{old("荷马")}},
                      NotesCase{"\u1F4D\u03BC\u03B7\u03C1\u03BF\u03C2", "霍美若斯", Notes{old("荷马")}},
                      NotesCase{"Ἡρόδοτος", "赫若多托斯", Notes{old("希罗多德")}},
                      NotesCase{"赫若多托斯", "赫若多托斯", Notes{old("希罗多德")}},
                      NotesCase{"Ἴων", "伊昂", Notes{kFinalAng}},
                      NotesCase{"Rom", "若姆", std::nullopt},
                      NotesCase{"Roma", "若玛", Notes{old("罗马")}}));

const std::string kPasted = "请注意此词的全角字母或连字已换成普通拉丁字母转写。";
std::string untranslated(const std::string& names) { return "请注意此词的" + names + "未能转写，原样保留。"; }

// The same person or place in its other classical spelling gets the old name
// too; a famous name the first table lacks gets its own; a spelling shared
// by people of different old names gets none.
INSTANTIATE_TEST_SUITE_P(
    OtherSpellings, NotesOfTranslate,
    ::testing::Values(NotesCase{"Plato", "璞拉托", Notes{old("柏拉图")}},
                      NotesCase{"Platon", "璞拉同", Notes{old("柏拉图")}},
                      NotesCase{"Herodotus", "赫若多图斯", Notes{old("希罗多德")}},
                      NotesCase{"Alexander", "阿勒克珊得尔", Notes{old("亚历山大")}},
                      NotesCase{"Achilles", "阿奇珥勒斯", Notes{old("阿喀琉斯")}},
                      NotesCase{"Ulixes", "乌利克色斯", Notes{old("尤利西斯")}},
                      NotesCase{"Troia", "特若雅", Notes{old("特洛伊")}},
                      NotesCase{"Troja", "特若雅", Notes{old("特洛伊")}},
                      NotesCase{"\u03A4\u03C1\u03BF\u03AF\u03B1", "特若雅", Notes{old("特洛伊")}},
                      NotesCase{"\u1F08\u03B8\u03B7\u03BD\u1FB6", "阿忒纳", Notes{old("雅典娜")}},
                      NotesCase{"\u1FEC\u03CE\u03BC\u03B7", "若美", Notes{old("罗马")}},
                      NotesCase{"Iuppiter", "尤璞皮忒尔", Notes{old("朱庇特")}},
                      NotesCase{"Jupiter", "尤皮忒尔", Notes{old("朱庇特")}},
                      NotesCase{"Cleopatra", "克勒欧帕特剌", Notes{old("克娄巴特拉")}},
                      NotesCase{"Phaedrus", "蜚德茹斯", std::nullopt},
                      NotesCase{"Philippus", "菲利璞普斯", std::nullopt},
                      NotesCase{"Hercules", "赫尔库勒斯", std::nullopt}));

// Full-width letters from a Chinese input method and ligatures from a PDF
// are read as the plain letters, with a note; Greek compatibility letters
// are not folded.
INSTANTIATE_TEST_SUITE_P(
    PastedForms, NotesOfTranslate,
    ::testing::Values(NotesCase{"\uFF23\uFF41\uFF45\uFF53\uFF41\uFF52", "凯撒尔", Notes{kPasted, old("凯撒")}},
                      NotesCase{"\uFF32\uFF4F\uFF4D\uFF41", "若玛", Notes{kPasted, old("罗马")}},
                      NotesCase{"\uFB01lius", "菲利乌斯", Notes{kPasted}},
                      NotesCase{"\uFB02avius", "弗拉维乌斯", Notes{kPasted}},
                      NotesCase{"o\uFB00a", "欧弗法", Notes{kPasted}},
                      NotesCase{"Mi\uFB06a", "米斯塔", Notes{kPasted}},
                      NotesCase{"Caesar", "凯撒尔", Notes{old("凯撒")}},
                      NotesCase{"\u03D0\u03B1", "巴", std::nullopt},
                      NotesCase{"\u00B5", "\u00B5", Notes{untranslated("“\u00B5”（U+00B5）")}}));

// Whatever the stages leave that is not a Chinese character is named; the
// old name is found past the punctuation a name is copied with.
INSTANTIATE_TEST_SUITE_P(
    Untranslated, NotesOfTranslate,
    ::testing::Values(NotesCase{"Caesar.", "凯撒尔.", Notes{old("凯撒"), untranslated("“.”（U+002E）")}},
                      NotesCase{"Cicero\uFF0C", "奇刻若\uFF0C", Notes{old("西塞罗"), untranslated("“\uFF0C”（U+FF0C）")}},
                      NotesCase{"Roma?!", "若玛?!", Notes{old("罗马"), untranslated("“?”（U+003F）、“!”（U+0021）")}},
                      NotesCase{"\u1F3C\u03C9\u03BD.", "伊昂.", Notes{kFinalAng, untranslated("“.”（U+002E）")}},
                      NotesCase{"Roma)", "若玛)", Notes{untranslated("“)”（U+0029）")}},
                      NotesCase{"\u03DD\u03AC\u03BD\u03B1\u03BE", "\u03DD阿纳克斯", Notes{untranslated("“\u03DD”（U+03DD）")}},
                      NotesCase{"marcus-tullius", "玛尔库斯-图珥利乌斯", Notes{untranslated("“-”（U+002D）")}},
                      NotesCase{"\u00C4neas", "\u00C4内阿斯", Notes{untranslated("“\u00C4”（U+00C4）")}},
                      NotesCase{"\u043Eno", "\u043E诺", Notes{untranslated("“\u043E”（U+043E）")}},
                      NotesCase{"a\xff" "b", "阿\xff" "卜", Notes{untranslated("字节0xFF")}},
                      NotesCase{"a.b.", "阿.卜.", Notes{untranslated("“.”（U+002E）")}},
                      // the first eight, then 等
                      NotesCase{"a.b,c;d:e!f?g-h)i(", "阿.卜,克;德:厄!弗?格-曷)伊(",
                                Notes{untranslated("“.”（U+002E）、“,”（U+002C）、“;”（U+003B）、“:”（U+003A）、“!”（U+0021）、"
                                                   "“?”（U+003F）、“-”（U+002D）、“)”（U+0029）等")}},
                      NotesCase{"赫若多托斯", "赫若多托斯", Notes{old("希罗多德")}},
                      NotesCase{"汉字", "汉字", std::nullopt}));

const std::string kMixedScripts = "请注意此词混用了拉丁字母和希腊字母。";
const std::string kNoBreathing = "请检查词首的元音或ρ是否漏写了气符。";
std::string strayLatin(const std::string& latin, const std::string& greek) {
    return "请注意区分拉丁字母" + latin + "和形似的希腊字母" + greek + "：此词混用了两种字母。";
}
std::string strayGreek(const std::string& greek, const std::string& latin) {
    return "请注意区分希腊字母" + greek + "和形似的拉丁字母" + latin + "：此词混用了两种字母。";
}

// A letter of the other script, or a missing breathing, is translated as
// typed and pointed out in a note; a word typed right gets no such note.
INSTANTIATE_TEST_SUITE_P(
    Typed, NotesOfTranslate,
    ::testing::Values(NotesCase{"P\u03CC\u03B4\u03BF\u03C2", "珀多斯", Notes{strayLatin("P", "\u03A1")}},
                      NotesCase{"X\u03AF\u03BF\u03C2", "克西欧斯", Notes{strayLatin("X", "\u03A7")}},
                      NotesCase{"H\u03C1\u03CC\u03B4\u03BF\u03C4\u03BF\u03C2", "曷若多托斯", Notes{strayLatin("H", "\u0397")}},
                      NotesCase{"\u03A1lato", "尔拉托", Notes{strayGreek("\u03A1", "P"), kNoBreathing}},
                      NotesCase{"\u039A\u03C1\u03BF\u03B9\u03C3\u03BFs", "克若伊索斯", Notes{kMixedScripts}},
                      NotesCase{"\u0397\u03C1\u03CC\u03B4\u03BF\u03C4\u03BF\u03C2", "厄若多托斯", Notes{kNoBreathing}},
                      NotesCase{"\u03A1\u03CC\u03B4\u03BF\u03C2", "若多斯", Notes{kNoBreathing, old("罗德岛")}},
                      NotesCase{"\u1FEC\u03CC\u03B4\u03BF\u03C2", "若多斯", Notes{old("罗德岛")}},
                      NotesCase{"Αἰσχύλος", "埃斯曲洛斯", Notes{old("埃斯库罗斯")}},
                      NotesCase{"Εὐριπίδης", "厄乌瑞皮得斯", Notes{old("欧里庇得斯")}},
                      // a breathing put on a second letter that makes no diphthong with the first
                      NotesCase{"\u039F\u1F00\u03C3\u03B9\u03C2", "欧阿西斯", Notes{kNoBreathing}},
                      NotesCase{"\u0391\u1F10\u03C4\u03B9\u03BF\u03C2", "阿厄提欧斯", Notes{kNoBreathing}},
                      NotesCase{"\u0391\u1FE4\u03B7\u03C2", "阿热斯", Notes{kNoBreathing, old("阿瑞斯")}}));

struct RefusedCase {
    std::string input;
    std::string message;
    std::optional<Notes> notes;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << "\"" << c.input << "\""; }

class RefusedWithNotes : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedWithNotes, OfferWhatCanBeDone) {
    Translation t = Translate(GetParam().input);
    ASSERT_NE(t.error, nullptr);
    EXPECT_EQ(t.error->message, GetParam().message);
    EXPECT_EQ(t.translated, "");
    EXPECT_EQ(t.notes, GetParam().notes);
}

std::string wordByWord(const std::string& form) { return "若为多个词组成的名字，可逐词转写为“" + form + "”。"; }

// A line of several words stays refused, with the form word by word and each
// word's notes; nothing is offered when a word is refused itself or the line
// is no name.
INSTANTIATE_TEST_SUITE_P(
    SeveralWords, RefusedWithNotes,
    ::testing::Values(
        RefusedCase{"Marcus Tullius Cicero", "请检查拼写。",
                    Notes{wordByWord("玛尔库斯·图珥利乌斯·奇刻若"), "奇刻若：" + old("西塞罗")}},
        RefusedCase{"Cicero, Marcus Tullius", "请检查拼写。",
                    Notes{wordByWord("奇刻若，玛尔库斯·图珥利乌斯"), "奇刻若：" + old("西塞罗")}},
        RefusedCase{"Cicero\uFF0CMarcus Tullius", "请检查拼写。",
                    Notes{wordByWord("奇刻若，玛尔库斯·图珥利乌斯"), "奇刻若：" + old("西塞罗")}},
        RefusedCase{"Marcus Tullius", "请检查拼写。", Notes{wordByWord("玛尔库斯·图珥利乌斯")}},
        RefusedCase{"Gaius  Iulius Caesar ", "请检查拼写。",
                    Notes{wordByWord("伽尤斯·尤利乌斯·凯撒尔"), "凯撒尔：" + old("凯撒")}},
        RefusedCase{"\u1F4D\u03BC\u03B7\u03C1\u03BF\u03C2 \u1F08\u03B8\u03B7\u03BD\u1FB6", "请检查拼写。",
                    Notes{wordByWord("霍美若斯·阿忒纳"), "霍美若斯：" + old("荷马"), "阿忒纳：" + old("雅典娜")}},
        RefusedCase{"Roma 1", "请检查拼写。", std::nullopt},
        RefusedCase{"Wilhelm Tell", "请检查拼写。", std::nullopt},
        RefusedCase{"A, B, C", "请检查拼写。", std::nullopt},
        RefusedCase{", Marcus", "请检查拼写。", std::nullopt},
        RefusedCase{"Roma\u00A0Roma", "请检查拼写。", std::nullopt},
        RefusedCase{"A B C D E F G H I", "请检查拼写。", std::nullopt},
        RefusedCase{"Ro ma", "请检查拼写。", std::nullopt}, RefusedCase{"x y", "请检查拼写。", std::nullopt}));

const std::string kQuoteMessage = "请检查是否混淆了气符和引号。";

// A spacing breathing joins the capital after it where Greek has that
// letter; anywhere else it is a quotation mark, and so is an apostrophe
// before a Greek letter.
INSTANTIATE_TEST_SUITE_P(
    Breathings, RefusedWithNotes,
    ::testing::Values(RefusedCase{"'\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u02BC\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u03B4'\u03B1", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u1FBF\u03A1\u03CC\u03B4\u03BF\u03C2", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u1FBF\u0392\u03AC\u03BA\u03C7\u03BF\u03C2", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u1FBF\u03B1\u03B8\u1FC6\u03BD\u03B1\u03B9", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u1FBF\u1F08\u03B8\u1FC6\u03BD\u03B1\u03B9", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u1FFE\u03A9\u1FBF", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u1FBF", kQuoteMessage, std::nullopt},
                      RefusedCase{"\u03B4\u1FBD", kQuoteMessage, std::nullopt}));

TEST(Apostrophe, BeforeALatinLetterIsNamedNotRefused) {
    const Translation t = Translate("O'Neil");
    EXPECT_EQ(t.error, nullptr);
    ASSERT_TRUE(t.notes);
    EXPECT_EQ(t.notes->back(), untranslated("“'”（U+0027）"));
}

struct EquivalentCase {
    std::string typed;
    std::string precomposed;
    std::string translated;
};

void PrintTo(const EquivalentCase& c, std::ostream* os) { *os << "\"" << c.typed << "\" as \"" << c.precomposed << "\""; }

class CanonicallyEquivalent : public ::testing::TestWithParam<EquivalentCase> {};

// Combining marks typed after their letters give the answer of the
// precomposed letters, down to the trace and the notes.
TEST_P(CanonicallyEquivalent, WordsGetOneAnswer) {
    const Translation typed = Translate(GetParam().typed);
    const Translation precomposed = Translate(GetParam().precomposed);
    EXPECT_EQ(typed.translated, GetParam().translated);
    EXPECT_EQ(typed.translated, precomposed.translated);
    EXPECT_EQ(typed.notes, precomposed.notes);
    EXPECT_EQ(typed.trace, precomposed.trace);
    EXPECT_EQ(typed.error, precomposed.error);
}

INSTANTIATE_TEST_SUITE_P(
    Words, CanonicallyEquivalent,
    ::testing::Values(
        EquivalentCase{"\u0397\u0314\u03C1\u03BF\u0301\u03B4\u03BF\u03C4\u03BF\u03C2", "\u1F29\u03C1\u03CC\u03B4\u03BF\u03C4\u03BF\u03C2", "赫若多托斯"},
        EquivalentCase{"\u039A\u03C1\u03BF\u03B9\u0342\u03C3\u03BF\u03C2", "\u039A\u03C1\u03BF\u1FD6\u03C3\u03BF\u03C2", "克若伊索斯"},
        EquivalentCase{"Cicero\u0304", "Cicer\u014D", "奇刻若"},
        EquivalentCase{"\u1F08\u03B8\u03B7\u0301\u03BD\u03B7", "\u1F08\u03B8\u03AE\u03BD\u03B7", "阿忒内"},
        // marks in another order than NFC's, and a breathing on a capital rho
        EquivalentCase{"\u03B1\u0345\u0313", "\u1F80", "阿伊"},
        EquivalentCase{"\u03A1\u0314\u03CC\u03B4\u03BF\u03C2", "\u1FEC\u03CC\u03B4\u03BF\u03C2", "若多斯"},
        // a cedilla typed apart is refused like ç
        EquivalentCase{"Cic\u0327ero", "Ci\u00E7ero", ""},
        // words of one or two code points: a letter and its mark, and a
        // letter that NFC replaces by its twin (the ohm and kelvin signs)
        EquivalentCase{"\u03B1\u0301", "\u03AC", "阿"},
        EquivalentCase{"\u03A1\u0314", "\u1FEC", "尔"},
        EquivalentCase{"o\u0304", "\u014D", "欧"},
        EquivalentCase{"\u1F71", "\u03AC", "阿"},
        EquivalentCase{"\u2126", "\u03A9", "欧"},
        EquivalentCase{"\u212A", "K", "克"},
        // a spacing breathing or koronis before a capital, as older texts set it
        EquivalentCase{"\u1FBF\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", "\u1F08\u03B8\u1FC6\u03BD\u03B1\u03B9", "阿忒奈"},
        EquivalentCase{"\u1FBD\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", "\u1F08\u03B8\u1FC6\u03BD\u03B1\u03B9", "阿忒奈"},
        EquivalentCase{"\u1FFE\u039F\u03BC\u03B7\u03C1\u03BF\u03C2", "\u1F49\u03BC\u03B7\u03C1\u03BF\u03C2", "霍美若斯"},
        EquivalentCase{"\u1FFE\u038C\u03BC\u03B7\u03C1\u03BF\u03C2", "\u1F4D\u03BC\u03B7\u03C1\u03BF\u03C2", "霍美若斯"},
        EquivalentCase{"\u1FFE\u03A1\u03CC\u03B4\u03BF\u03C2", "\u1FEC\u03CC\u03B4\u03BF\u03C2", "若多斯"},
        EquivalentCase{"\u1FFE\u03A5\u03B4\u03C1\u03B1", "\u1F59\u03B4\u03C1\u03B1", "绪德剌"}));

// Marks of four classes, as many as the longest word holds, typed in
// falling class order after one letter: NFC orders them as it orders four,
// and the word is answered as the same marks typed in rising order.
TEST(CanonicallyEquivalent, LongRunsOfMarksAreOrderedAsShortOnes) {
    const std::string falling = "\u0345\u0301\u0316\u0327";  // classes 240, 230, 220, 202
    const std::string rising = "\u0327\u0316\u0301\u0345";
    std::string typed = "\u03B1", ordered = "\u03B1";
    while (typed.size() + falling.size() <= kLongestWord) typed += falling;
    while (ordered.size() + rising.size() <= kLongestWord) ordered += rising;
    std::string sortedByHand = "\u03B1";
    const std::size_t each = (typed.size() - 2) / falling.size();
    for (const char* mark : {"\u0327", "\u0316", "\u0301", "\u0345"})
        for (std::size_t i = 0; i < each; ++i) sortedByHand += mark;
    const Translation fromFalling = Translate(typed);
    const Translation fromRising = Translate(ordered);
    const Translation fromSorted = Translate(sortedByHand);
    EXPECT_EQ(fromFalling.translated, fromSorted.translated);
    EXPECT_EQ(fromFalling.error, fromSorted.error);
    EXPECT_EQ(fromRising.translated, fromSorted.translated);
    EXPECT_EQ(fromSorted.error, nullptr);
    EXPECT_TRUE(fromSorted.translated.starts_with("阿")) << "the letter is translated, its marks carried";
}

TEST(Translate, KeepsTheTraceOfEveryStage) {
    Translation t = Translate("Archimedes");
    EXPECT_EQ(t.trace, (Notes{"Archimedes", "archimedes", "arcimedes", "arcimedes", "arcimedes", "阿尔奇美得斯",
                              "阿尔奇美得斯", "阿尔奇美得斯", "阿尔奇美得斯"}));
    EXPECT_EQ(Translate("Pompeius").trace->at(4), "po2peius");
    EXPECT_EQ(Translate("\u0390").trace->at(0), "\u1FD3");
    EXPECT_EQ(Translate("\u1FEC\u03AD\u03B1").trace->at(1), "\u03C1\u03AD\u03B1");
    EXPECT_EQ(Translate("ΪΑ").trace->at(1), "\u00EF\u03B1");
    // A mark that composes with nothing matches no rule and is carried through.
    EXPECT_EQ(Translate("\u1F08\u03B8\u03B7\u0304\u03BD\u03B7").trace->at(3), "ate\u0304ne");
    EXPECT_EQ(Translate("").trace, Notes(9, ""));
}

struct ScreeningCase {
    std::string input;
    std::string message;
};

// A failing case names its word and the refusal it expected.
void PrintTo(const ScreeningCase& c, std::ostream* os) { *os << "\"" << c.input << "\" refused with " << c.message; }

class Screening : public ::testing::TestWithParam<ScreeningCase> {};

TEST_P(Screening, RefusesTheWord) {
    Translation t = Translate(GetParam().input);
    ASSERT_NE(t.error, nullptr);
    EXPECT_EQ(t.error->message, GetParam().message);
    EXPECT_EQ(t.translated, "");
    EXPECT_FALSE(t.notes);
    EXPECT_FALSE(t.trace);
}

const std::string kSpelling = "请检查拼写。";
const std::string kQuote = "请检查是否混淆了气符和引号。";
const std::string kStigma = "请注意区分στίγμα（ϛ/st）和词末的σίγμα（ς/s）。";
const std::string kCyrillic = "请注意区分形似拉丁字母或希腊字母的西里尔字母。";
const std::string kDigit = "请删去数字：名字里没有数字，这可能是脚注编号。";

INSTANTIATE_TEST_SUITE_P(
    Words, Screening,
    ::testing::Values(ScreeningCase{"Wilhelm", kSpelling}, ScreeningCase{"Wergilius", kSpelling},
                      ScreeningCase{"Ci\u00E7ero", kSpelling}, ScreeningCase{"Marcus Tullius\u00A0", kSpelling},
                      ScreeningCase{"stra\u00DFe", kSpelling}, ScreeningCase{"\u2019\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", kQuote},
                      ScreeningCase{"abc\u2018", kQuote}, ScreeningCase{"Ἰησοῦ\u03DB", kStigma},
                      ScreeningCase{"Ci\u0441ero Tullius", kSpelling},  // the first set decides, not the first character
                      ScreeningCase{"\u0421icero", kCyrillic}, ScreeningCase{"Ci\u0441ero", kCyrillic},
                      ScreeningCase{"a\u2019\u0441", kQuote}, ScreeningCase{"w\u0441", kSpelling},
                      ScreeningCase{"w\u2019\u0441", kSpelling}, ScreeningCase{"罗念生 ", kSpelling},
                      // NFC makes w and a grave accent one letter, ẁ: refused all the same
                      ScreeningCase{"Edw\u0300inus", kSpelling}));

// A digit would be read as one of the markers the stages write (a1 for ae,
// 2 for a nasal) and change the syllables: a footnote number pasted with the
// name, in any of the forms it comes in, is refused.
INSTANTIATE_TEST_SUITE_P(
    Digits, Screening,
    ::testing::Values(ScreeningCase{"Roma1", kDigit}, ScreeningCase{"Caesar2", kDigit},
                      ScreeningCase{"Roma0", kDigit}, ScreeningCase{"9Roma", kDigit},
                      ScreeningCase{"abc3", kDigit}, ScreeningCase{"Ro5ma", kDigit},
                      ScreeningCase{"Roma\u00B9", kDigit}, ScreeningCase{"Roma\u00B2", kDigit},
                      ScreeningCase{"Roma\u2077", kDigit}, ScreeningCase{"Roma\u2081", kDigit},
                      ScreeningCase{"Roma\uFF11", kDigit}, ScreeningCase{"\u1F08\u03B8\u1FC6\u03BD\u03B1\u03B9" "3", kDigit},
                      ScreeningCase{"赫若多托斯1", kDigit},
                      // a space still tells first that the line holds more than one word
                      ScreeningCase{"Roma 1", kSpelling}));

// Characters that hide in a pasted word: each is refused as the space is.
INSTANTIATE_TEST_SUITE_P(
    Invisible, Screening,
    ::testing::Values(ScreeningCase{"\u039E\u03AD\u03C1\u03BE\u03B7\u03C2\u00A0", kSpelling},
                      ScreeningCase{"\u039E\u03AD\u03C1\u3000\u03BE\u03B7\u03C2", kSpelling},
                      ScreeningCase{"Cae\u200Bsar", kSpelling}, ScreeningCase{"Cae\u200Csar", kSpelling},
                      ScreeningCase{"Ro\u200Dma", kSpelling}, ScreeningCase{"\u2060Roma", kSpelling},
                      ScreeningCase{"\uFEFFRoma", kSpelling}, ScreeningCase{"Roma\u202F", kSpelling},
                      ScreeningCase{"Ro\u2009ma", kSpelling}, ScreeningCase{"Ro\u00ADma", kSpelling},
                      ScreeningCase{"Caesar\t", kSpelling}, ScreeningCase{"Roma\r", kSpelling},
                      ScreeningCase{"Ro\u0085ma", kSpelling}, ScreeningCase{std::string("Ro\0ma", 5), kSpelling},
                      // before the quote, as the space is
                      ScreeningCase{"\u2019\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9\u00A0", kSpelling}));

// A word past the longest a name could be is refused before it is read,
// whatever it holds: a name, marks for NFC to order, or a screened character
// (the refusal then says that the word is too long, not which character).
TEST(Translate, RefusesAWordLongerThanTheBound) {
    const std::string kTooLong = "此词超过4096字节，名字不会这么长，未予转写。";
    std::string name;
    while (name.size() < kLongestWord) name += "Ἀριστοτέλης";
    std::string marks = "\u03B1";
    while (marks.size() <= kLongestWord) marks += "\u0345\u0301\u0316\u0327";
    const std::string exact(kLongestWord, 'a');
    for (const std::string& word : {name, marks, exact + "a", exact + " Roma", exact + "\u0441", exact + "1"}) {
        const Translation t = Translate(word);
        ASSERT_NE(t.error, nullptr) << word.size() << " bytes";
        EXPECT_EQ(t.error->id, "length");
        EXPECT_EQ(t.error->message, kTooLong);
        EXPECT_EQ(t.translated, "");
        EXPECT_FALSE(t.notes);
        EXPECT_FALSE(t.trace);
        ListTranslator translator;
        EXPECT_EQ(translator.Translate(word).error, t.error);
    }
    EXPECT_EQ(Translate(exact).error, nullptr) << "a word of exactly the bound is translated";
}

TEST(Screening, LeavesLookAlikesOutsideTheSetsAlone) {
    EXPECT_EQ(Translate("Ἰησοῦς").error, nullptr);
    EXPECT_EQ(Translate("\u043E").error, nullptr);  // Cyrillic o
    EXPECT_EQ(Translate("\u03DA").error, nullptr);  // capital stigma
}

TEST(SpecialInputs, AnswerWithTheirNoteAlone) {
    for (const char* phrase : {"罗念生", "罗懋德", "念生", "懋德", "罗老", "认识你自己", "古典学季刊", "《古典学季刊》"}) {
        Translation t = Translate(phrase);
        EXPECT_EQ(t.translated, phrase);
        ASSERT_TRUE(t.notes) << phrase;
        EXPECT_EQ(t.notes->size(), 1u);
        EXPECT_FALSE(t.trace);
        EXPECT_EQ(t.error, nullptr);
    }
    EXPECT_EQ(*Translate("罗念生").notes, *Translate("罗懋德").notes);
    EXPECT_EQ(*Translate("古典学季刊").notes, *Translate("《古典学季刊》").notes);
    EXPECT_NE(*Translate("罗念生").notes, *Translate("认识你自己").notes);
    EXPECT_TRUE(Translate("x罗念生").trace);
}

// Any bytes at all: no crash, no throw, the same answer every time, and
// bytes that are not UTF-8 come through unchanged.
TEST(Translate, AcceptsAnyBytes) {
    EXPECT_EQ(Translate("a\xff" "b").translated, "阿\xff" "卜");
    EXPECT_EQ(Translate("\xe1\xbc").translated, "\xe1\xbc");
    // Control characters are refused; a zero byte is one of them, not the word's end.
    EXPECT_EQ(Translate(std::string("ro\0ma", 5)).error, Translate(" ").error);
    EXPECT_EQ(Translate("\x01\x7f").error, Translate(" ").error);
    // Nothing composes across a byte that is not UTF-8.
    EXPECT_EQ(Translate("\u03B7\xff\u0301").translated, "厄\xff\u0301");

    std::string longWord;
    while (longWord.size() + 6 <= kLongestWord) longWord += "marcus";
    Translation t = Translate(longWord);
    EXPECT_EQ(t.translated.size(), longWord.size() / 6 * std::string("玛尔库斯").size());

    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(random() % 24, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        Translation first = Translate(bytes);
        Translation again = Translate(bytes);
        EXPECT_EQ(first.translated, again.translated);
        EXPECT_EQ(first.trace, again.trace);
    }
}

// One word after another, each kind of answer after each other kind and a
// long word among short ones: whatever the last word left in the reused
// texts, the answer is Translate's without the trace.
TEST(ListTranslator, AnswersAsTranslateDoesWithoutTheTrace) {
    std::string longWord;
    const std::string name = "Ἀριστοτέλης";
    while (longWord.size() + name.size() + 2 <= kLongestWord) longWord += name;  // room for a mark
    const std::vector<std::string> words{"Archimedes", "Marcus Tullius", "Roma",      "罗念生", longWord, "Laocoon",
                                         "",           "Ῥέα",            "aÿ" "b", "abc3",  "Ro",     "Rhea",
                                         "\u0397\u0314\u03C1\u03BF\u0301\u03B4\u03BF\u03C4\u03BF\u03C2",
                                         "Cicero\u0304", "Pόδος", longWord + "\u0301"};
    ListTranslator translator;
    for (int round = 0; round < 2; ++round)
        for (const std::string& word : words) {
            const Translation expected = Translate(word);
            const Translation& t = translator.Translate(word);
            EXPECT_EQ(t.translated, expected.translated) << word;
            EXPECT_EQ(t.notes, expected.notes) << word;
            EXPECT_EQ(t.error, expected.error) << word;
            EXPECT_FALSE(t.trace) << word;
        }
}

}  // namespace
}  // namespace zentok

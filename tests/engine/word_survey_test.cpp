// The look at a word that spares it NFC: a word it takes for NFC must be its
// own NFC by utf8proc's own reckoning, for each character alone and after
// the letters others compose with.
#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdlib>
#include <string>

#include "nfc.h"
#include "word_survey.h"

namespace zentok::engine {
namespace {

std::string encoded(char32_t cp) {
    utf8proc_uint8_t bytes[4];
    const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

std::string utf8procNfc(const std::string& word) {
    utf8proc_uint8_t* out = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(word.c_str()));
    std::string nfc(reinterpret_cast<const char*>(out));
    std::free(out);
    return nfc;
}

bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// A character of class 0 that ends up second in some character's canonical
// decomposition (an Indic vowel sign, a Hangul vowel) composes with the one
// before it: it must never be taken for NFC as it stands.
TEST(WordSurvey, NoCharacterThatComposesWithTheOneBeforeIsTakenForNfc) {
    for (char32_t cp = 0; cp < 0x110000; ++cp) {
        if (isSurrogate(cp)) continue;
        utf8proc_int32_t parts[8];
        int boundClass = 0;
        const auto n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(cp), parts, 8, UTF8PROC_DECOMPOSE,
                                               &boundClass);
        for (utf8proc_ssize_t i = 1; i < n && i < 8; ++i) {
            const auto later = static_cast<char32_t>(parts[i]);
            if (utf8proc_get_property(parts[i])->combining_class == 0)
                EXPECT_FALSE(surveyWord(encoded(later)).surelyNfc) << std::hex << "U+" << static_cast<unsigned>(later) << " in U+" << static_cast<unsigned>(cp);
        }
    }
}

// Every character the survey's table covers, and some past it, alone and
// after letters that precomposed Latin and Greek letters are built on.
TEST(WordSurvey, WordsTakenForNfcAreTheirOwnNfc) {
    const char* const before[] = {"", "a", "A", "e", "o", "u", "\u03B1", "\u0391", "\u03B9", "\u03C9", "\u03C1",
                                  "\u1F00", "\u03AC"};
    NfcBuffer buffer;
    for (char32_t cp = 1; cp < 0x3000; ++cp) {
        if (isSurrogate(cp)) continue;
        for (const char* first : before) {
            const std::string word = first + encoded(cp);
            const std::string nfc = utf8procNfc(word);
            EXPECT_EQ(std::string(toNfc(word, buffer)), nfc) << std::hex << "U+" << static_cast<unsigned>(cp) << " after " << first;
            if (surveyWord(word).surelyNfc) EXPECT_EQ(word, nfc) << std::hex << "U+" << static_cast<unsigned>(cp) << " after " << first;
        }
    }
}

struct SurveyCase {
    const char* word;
    bool surelyNfc, latin, greek, missingBreathing;
};

void PrintTo(const SurveyCase& c, std::ostream* os) { *os << "\"" << c.word << "\""; }

class Surveys : public ::testing::TestWithParam<SurveyCase> {};

TEST_P(Surveys, TellTheWordsLetters) {
    const WordSurvey s = surveyWord(GetParam().word);
    EXPECT_EQ(s.surelyNfc, GetParam().surelyNfc);
    EXPECT_EQ(s.latinLetters, GetParam().latin);
    EXPECT_EQ(s.greekLetters, GetParam().greek);
    EXPECT_EQ(s.missingBreathing, GetParam().missingBreathing);
}

INSTANTIATE_TEST_SUITE_P(
    Words, Surveys,
    ::testing::Values(SurveyCase{"", true, false, false, false}, SurveyCase{"Roma", true, true, false, false},
                      SurveyCase{"La\u00EBrtes", true, true, false, false},
                      SurveyCase{"\u1F08\u03B8\u1FC6\u03BD\u03B1\u03B9", true, false, true, false},
                      // a vowel, a diphthong, a rho without breathing; a diphthong with it on its second vowel
                      SurveyCase{"\u0391\u03B8\u03B7\u03BD\u03B1", true, false, true, true},
                      SurveyCase{"\u03B1\u03C5\u03C4\u03BF\u03C2", true, false, true, true},
                      SurveyCase{"\u03C1\u03BF\u03B4\u03BF\u03C2", true, false, true, true},
                      SurveyCase{"\u0391\u1F50\u03BB\u03B9\u03C2", true, false, true, false},
                      SurveyCase{"\u03B8\u03B5\u03BF\u03C2", true, false, true, false},
                      // Latin and Greek together; a mark, a letter NFC replaces (the ohm sign), Cyrillic
                      SurveyCase{"Ci\u03BAero", true, true, true, false},
                      SurveyCase{"\u03B1\u0301", false, false, true, true},
                      SurveyCase{"\u2126", false, false, false, false},
                      SurveyCase{"\u0421icero", false, true, false, false},
                      // stray bytes and a cut sequence: no letter, and NFC decides
                      SurveyCase{"a\xFF" "b", false, true, false, false}, SurveyCase{"\xCE", false, false, false, false},
                      SurveyCase{"\xE1\xBC", false, false, false, false}));

// What sends a word to the slower checks: each of the forms that
// unfoldPastedForms looks for, and each apostrophe, is seen; a word without
// them is not sent.
TEST(WordSurvey, SeesPastedFormsAndApostrophes) {
    struct Case {
        const char* word;
        bool pasted, apostrophes;
    };
    const Case cases[] = {
        {"Roma", false, false},
        {"\uFF32oma", true, false},           // full-width R
        {"\uFB01lius", true, false},          // the ligature fi
        {"\u1FBF\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", true, false},
        {"\u1FFE\u039F\u03BC\u03B7\u03C1\u03BF\u03C2", true, false},
        {"\u1FBD\u0391", true, false},
        {"'\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", false, true},
        {"\u02BC\u0391\u03B8\u1FC6\u03BD\u03B1\u03B9", false, true},
        {"O'Neill", false, true},
        {"\u2019\u0391", false, false},      // a curly quote is the screening's to refuse
    };
    for (const Case& c : cases) {
        const WordSurvey s = surveyWord(c.word);
        EXPECT_EQ(s.mayHoldPastedForm, c.pasted) << c.word;
        EXPECT_EQ(s.apostrophes, c.apostrophes) << c.word;
    }
}

}  // namespace
}  // namespace zentok::engine

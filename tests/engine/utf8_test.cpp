// The one reading of UTF-8 that the engine, the records, the name index and
// the command line share: where well-formed text ends and stray bytes begin.
#include <gtest/gtest.h>

#include <string_view>

#include "zentok/utf8.h"

namespace {

struct SequenceCase {
    const char* name;
    std::string_view bytes;
    std::size_t length;  // of the sequence at offset 0; 0 for none
    char32_t codePoint;
};

class Utf8Sequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Utf8Sequence, LengthAndCodePoint) {
    const SequenceCase& c = GetParam();
    char32_t cp = 0;
    EXPECT_EQ(zentok::utf8::decode(c.bytes, 0, cp), c.length);
    if (c.length) {
        EXPECT_EQ(cp, c.codePoint);
    }
    EXPECT_EQ(zentok::utf8::isWellFormed(c.bytes), c.length == c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Sequence,
    ::testing::Values(
        SequenceCase{"ascii", "a", 1, U'a'}, SequenceCase{"nul", std::string_view("\0", 1), 1, 0},
        SequenceCase{"twoBytes", "\xC3\xA9", 2, U'\u00E9'}, SequenceCase{"c1Control", "\xC2\x85", 2, 0x85},
        SequenceCase{"threeBytes", "\xE9\x98\xBF", 3, U'\u963F'},
        SequenceCase{"fourBytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        SequenceCase{"lastCodePoint", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        SequenceCase{"overlongSlash", "\xC0\xAF", 0, 0}, SequenceCase{"overlongThree", "\xE0\x80\xAF", 0, 0},
        SequenceCase{"overlongFour", "\xF0\x8F\xBF\xBF", 0, 0},
        SequenceCase{"surrogateHalf", "\xED\xA0\x80", 0, 0},
        SequenceCase{"pastLastCodePoint", "\xF4\x90\x80\x80", 0, 0},
        SequenceCase{"loneContinuation", "\x80", 0, 0}, SequenceCase{"truncated", "\xE9\x98", 0, 0},
        SequenceCase{"brokenByAscii", "\xE9" "a" "\xBF", 0, 0}, SequenceCase{"latin1Byte", "\xFF", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Text, FirstIllFormedByteIsFound) {
    EXPECT_EQ(zentok::utf8::firstIllFormed("Ῥέα Roma"), std::nullopt);
    EXPECT_EQ(zentok::utf8::firstIllFormed(""), std::nullopt);
    EXPECT_EQ(zentok::utf8::firstIllFormed("Ro\xFFma"), 2u);
    EXPECT_EQ(zentok::utf8::firstIllFormed("阿\xE9\x98"), 3u);  // cut off at the end
}

}  // namespace

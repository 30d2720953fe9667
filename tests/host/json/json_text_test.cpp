// The one JSON text form: the exact bytes of strings, objects and scalars.
#include "json/json_text.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace json = boost::json;
using zentok::host::jsonText;

namespace {

struct TextCase {
    const char* name;
    // A std::string rather than a C string, so that a case can hold a NUL: std::string("a\0b", 3)
    // keeps all three bytes, where conversion from the bare literal would stop after "a".
    std::string input;
    std::string expected;  // the JSON string literal, quotes included
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase; a failing case is then shown by its name.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class JsonTextString : public testing::TestWithParam<TextCase> {};

TEST_P(JsonTextString, WritesTheExactBytes) {
    const TextCase& c = GetParam();
    // Even a bare string ends with a line feed, which the table leaves out and this line adds.
    EXPECT_EQ(jsonText(json::string(c.input), false), c.expected + "\n");
}

// Ill-formed UTF-8 yields one U+FFFD (EF BF BD) per byte, not per sequence: the cut-off E6 97
// gives two, the surrogate ED A0 80 three. E2 80 A8 and E2 80 A9 are escaped while E2 80 A6 is
// kept, so the third byte decides. A literal is split before "b" because a hex escape would take
// that letter in as another digit. Case names become part of the test names, so they must be
// unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Escapes, JsonTextString,
    testing::Values(
        TextCase{"plain", "Rom", "\"Rom\""},
        TextCase{"cjkUnescaped", "v1.1（公开测试版）", "\"v1.1（公开测试版）\""},
        TextCase{"greekUnescaped", "Ἀθῆναι", "\"Ἀθῆναι\""},
        TextCase{"htmlCharacters", "<a>&b", "\"\\u003ca\\u003e\\u0026b\""},
        TextCase{"lineAndParagraphSeparators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "\"a\\u2028b\\u2029\""},
        TextCase{"otherE280NotEscaped", "\xE2\x80\xA6", "\"\xE2\x80\xA6\""},
        TextCase{"quoteAndBackslash", "\"\\", "\"\\\"\\\\\""},
        TextCase{"controlCharacters", std::string("\n\r\t\b\f\x01\x1f", 7), "\"\\n\\r\\t\\b\\f\\u0001\\u001f\""},
        TextCase{"nulByte", std::string("a\0b", 3), "\"a\\u0000b\""},
        TextCase{"deleteUnescaped", "\x7f", "\"\x7f\""},
        TextCase{"strayContinuationByte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        TextCase{"eachStrayByteReplaced", "\xff\xfe", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextCase{"truncatedSequenceByteByByte", "\xE6\x97", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextCase{"truncatedAtEnd", "ab\xF0\x9F\x98", "\"ab\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextCase{"overlongSlash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextCase{"overlongThreeBytes", "\xE0\x80\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextCase{"surrogateHalf", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextCase{"pastU10FFFF", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        TextCase{"fourByteKept", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        TextCase{"replacementCharKept", "\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(JsonText, CompactObjectKeepsMemberOrderAndEndsWithLineFeed) {
    json::object o;
    // The keys go in out of alphabetical order, so output that sorted them would fail.
    o["Zeta"] = 1;
    o["Alpha"] = nullptr;
    o["Mid"] = json::array{true, false, "x"};
    o["<k>"] = json::object{};
    o["Empty"] = json::array{};
    EXPECT_EQ(jsonText(o, false),
              "{\"Zeta\":1,\"Alpha\":null,\"Mid\":[true,false,\"x\"],\"\\u003ck\\u003e\":{},\"Empty\":[]}\n");
}

TEST(JsonText, PrettyIndentsTwoSpacesPerLevel) {
    json::object inner;
    // Empty containers stay closed up as [] and {} even in the indented form. "A" sits at the
    // second level, so it gets four spaces and its elements six.
    inner["A"] = json::array{1, json::array{}, json::object{}};
    json::object o;
    o["Latest"] = "v1";
    o["Nested"] = inner;
    o["List"] = json::array{"a", nullptr};
    EXPECT_EQ(jsonText(o, true),
              "{\n"
              "  \"Latest\": \"v1\",\n"
              "  \"Nested\": {\n"
              "    \"A\": [\n"
              "      1,\n"
              "      [],\n"
              "      {}\n"
              "    ]\n"
              "  },\n"
              "  \"List\": [\n"
              "    \"a\",\n"
              "    null\n"
              "  ]\n"
              "}\n");
}

TEST(JsonText, ScalarsAtTopLevel) {
    EXPECT_EQ(jsonText(json::string("v1.1（公开测试版）"), true), "\"v1.1（公开测试版）\"\n");
    EXPECT_EQ(jsonText(nullptr, false), "null\n");
    // With no elements there is nothing to indent, so the pretty form adds only the final line
    // feed.
    EXPECT_EQ(jsonText(json::array{}, true), "[]\n");
    EXPECT_EQ(jsonText(-3, false), "-3\n");
}

}  // namespace

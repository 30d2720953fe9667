// The reading rules of a name index, case by case; the shared folder of
// whole files (tests/name_index/) holds what both the command line and the
// page must make of real spreadsheets' files.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "name_index/name_index_file.h"

namespace {

using zentok::host::NameIndex;
using zentok::host::NameIndexProblem;
using zentok::host::readNameIndex;
using zentok::host::trimmedForm;

struct Case {
    const char* text;
    std::vector<std::string> names;
    std::optional<std::vector<std::string>> given;  // none: no column of forms
};

TEST(NameIndexFile, ReadsKindsOfFileHeadersQuotingAndLineBreaks) {
    const Case cases[] = {
        {"Caesar\r\nRoma\r\n", {"Caesar", "Roma"}, std::nullopt},
        {"Caesar \nRoma", {"Caesar ", "Roma"}, std::nullopt},          // a name exactly as written
        {"name\n\"Roma\"\n\nRom\n", {"\"Roma\"", "", "Rom"}, std::nullopt},  // no quoting in a plain list
        {" NaMe \t所给译名\nRoma\t\"若\t玛\"\n原名\t\n", {"Roma", "原名"}, {{"若\t玛", ""}}},
        {"Roma,\nRom,若姆,x\n", {"Roma", "Rom"}, {{"", "若姆"}}},         // a third cell let go
        {"\"Ro\"ma,x\nRo\"ma,y\n", {"Roma", "Ro\"ma"}, {{"x", "y"}}},
        {"\"Tro\r\nia\",特若雅\n\"Tro\ria\",\n", {"Tro ia", "Tro ia"}, {{"特若雅", ""}}},
        {"Ro\rma,z\n", {"Ro", "ma"}, {{"", "z"}}},                       // a lone CR ends a row
        {"\"Tro\nia\"\nRom,若姆\n", {"Tro ia", "Rom"}, {{"", "若姆"}}},    // the first rows decide, not the first
        {"Roma;若玛\n\"Cato, M.\";加图\n", {"Roma", "Cato, M."}, {{"若玛", "加图"}}},
        {"Roma;若玛\nIulius, Gaius;尤利乌斯\nRom;若姆\n", {"Roma", "Iulius, Gaius", "Rom"},
         {{"若玛", "尤利乌斯", "若姆"}}},                                  // semicolons in more rows than commas
        {"\xEF\xBB\xBF原名,所给译名\r\nRoma, 若玛 \r\n", {"Roma"}, {{"若玛"}}},
        {"\xEF\xBB\xBF\xEF\xBB\xBFRoma\n", {"\xEF\xBB\xBFRoma"}, std::nullopt},  // one mark skipped, no more
        {"原文,译名\nRoma,若玛\n", {"Roma"}, {{"若玛"}}},
        {"Latin,Translation\nRoma,若玛\n", {"Roma"}, {{"若玛"}}},         // a heading for forms makes a header
        {"Roma,罗马\nRom,若姆\n", {"Roma", "Rom"}, {{"罗马", "若姆"}}},
    };
    for (const Case& c : cases) {
        const auto read = readNameIndex(c.text);
        ASSERT_TRUE(std::holds_alternative<NameIndex>(read)) << c.text;
        const NameIndex& index = std::get<NameIndex>(read);
        std::vector<std::string> names, given;
        for (const auto& row : index.rows) {
            names.push_back(row.name);
            given.push_back(row.given);
        }
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(index.hasGivenForms, c.given.has_value()) << c.text;
        if (c.given) EXPECT_EQ(given, *c.given) << c.text;
    }
}

TEST(NameIndexFile, TrimsFormsOfEverySpaceAndInvisibleCharacterAtTheEdgesOnly) {
    EXPECT_EQ(trimmedForm("\u3000\u00a0\u200b\t霍剌提乌斯\u3000\ufeff\u2028"), "霍剌提乌斯");
    EXPECT_EQ(trimmedForm("奇刻\u200b若"), "奇刻\u200b若");
    EXPECT_EQ(trimmedForm(" \u200d "), "");
    EXPECT_EQ(trimmedForm("若玛\xff"), "若玛\xff");  // a stray byte is no space
}

TEST(NameIndexFile, HoldsAsManyRowsAsTheLimitBelowAHeaderAndRefusesOneMore) {
    for (const char* header : {"name,form\n", "name\n"}) {
        std::string text = header;
        for (int i = 0; i < 100'000; ++i) text += "Roma,x\n";
        const auto full = readNameIndex(text);
        ASSERT_TRUE(std::holds_alternative<NameIndex>(full)) << header;
        EXPECT_EQ(std::get<NameIndex>(full).rows.size(), 100'000u);
        text += "Roma,x\n";
        const auto over = readNameIndex(text);
        ASSERT_TRUE(std::holds_alternative<NameIndexProblem>(over)) << header;
        EXPECT_EQ(std::get<NameIndexProblem>(over).kind, NameIndexProblem::Kind::tooManyRows);
    }
}

}  // namespace

// The /translate record: its members, their order, and absent against empty lists.
#include "json/json_text.h"
#include "records/translate_record.h"

#include <gtest/gtest.h>

using zentok::host::jsonText;
using zentok::host::translateResponseJson;

namespace {

TEST(TranslateResponse, FullRecordInMemberOrder) {
    zentok::Translation t;
    t.translated = "若姆";
    // The trace comes out as "Debug" with its repeated steps kept, while the notes, never set
    // here, make "Comment" null.
    t.trace = std::vector<std::string>{"Rom", "rom", "rom", "rom", "rom", "若姆", "若姆", "若姆", "若姆"};
    EXPECT_EQ(jsonText(translateResponseJson("Rom", t), false),
              "{\"Word\":\"Rom\",\"Translated\":\"若姆\",\"Comment\":null,"
              "\"Debug\":[\"Rom\",\"rom\",\"rom\",\"rom\",\"rom\",\"若姆\",\"若姆\",\"若姆\",\"若姆\"],"
              "\"Err\":\"\"}\n");
}

TEST(TranslateResponse, AbsentListsAreNullAndEmptyListsStayEmpty) {
    // Translation keeps only a pointer to its error, so the error must outlive it. Of the two
    // strings, just the second, the message, reaches "Err"; "spelling" does not appear in the
    // record.
    static const zentok::ScreeningError refused{"spelling", "请勿输入空格。"};
    zentok::Translation refusedWord;
    refusedWord.error = &refused;
    EXPECT_EQ(jsonText(translateResponseJson("a b", refusedWord), false),
              "{\"Word\":\"a b\",\"Translated\":\"\",\"Comment\":null,\"Debug\":null,\"Err\":\"请勿输入空格。\"}\n");

    zentok::Translation emptyLists;
    // A list that is set but empty is written as [], unlike the unset one above, which is null; a
    // reader can tell the two apart.
    emptyLists.notes = std::vector<std::string>{};
    emptyLists.trace = std::vector<std::string>{};
    EXPECT_EQ(jsonText(translateResponseJson("", emptyLists), false),
              "{\"Word\":\"\",\"Translated\":\"\",\"Comment\":[],\"Debug\":[],\"Err\":\"\"}\n");
}

TEST(TranslateResponse, WordBytesGoThroughTheSameEscaping) {
    zentok::Translation t;
    t.notes = std::vector<std::string>{"note <1>"};
    EXPECT_EQ(jsonText(translateResponseJson("a<\xff", t), false),
              "{\"Word\":\"a\\u003c\xEF\xBF\xBD\",\"Translated\":\"\",\"Comment\":[\"note \\u003c1\\u003e\"],"
              "\"Debug\":null,\"Err\":\"\"}\n");
}

}  // namespace

// POST /translate-all over real sockets: the records of a list of words, in
// order, each exactly what /translate answers, and the bounds of one request.
#include <gtest/gtest.h>

#include "api/translate_request.h"
#include "desktop/route_table.h"
#include "support/http_client.h"
#include "support/running_server.h"
#include "zentok/translate.h"

namespace {

using namespace zentok::test;
namespace http = boost::beast::http;
using zentok::host::translateAllByteLimit;
using zentok::host::translateAllWordLimit;

constexpr const char* jsonType = "application/json; charset=UTF-8";

// The JSON text of a string holding only characters that need no escape.
std::string quoted(const std::string& word) { return "\"" + word + "\""; }

std::string wordsBody(const std::vector<std::string>& quotedWords) {
    std::string body = "{\"Words\":[";
    for (std::size_t i = 0; i < quotedWords.size(); ++i) body += (i ? "," : "") + quotedWords[i];
    return body + "]}";
}

class TranslateAll : public testing::Test {
protected:
    static void SetUpTestSuite() { zentok::InitializeEngine(); }

    // What /translate answers for one word given as its JSON text, without
    // the final line feed.
    std::string singleRecord(const std::string& quotedWord) {
        std::string body = postJson(server.port(), "/translate", "{\"Word\":" + quotedWord + "}").body();
        body.pop_back();
        return body;
    }

    RunningServer server{zentok::host::makeRouter(
        {"http://127.0.0.1:1/unused", "https://example.org/releases", std::chrono::milliseconds(10'000)},
        std::make_shared<zentok::host::Watchdog>())};
};

TEST_F(TranslateAll, AnswersTheRecordsInOrderEachAsTranslateAnswersIt) {
    // Notes, a refusal, a special input, the empty word, escapes, Greek, a
    // repeat, a stray byte and a line break inside a word.
    const std::vector<std::string> words = {
        "\"Roma\"", "\"Rom\"", "\"Ro ma\"", "\"Wilhelm\"", "\"\"", "\"a<b&c\"", "\"Ἀθῆναι\"", "\"Roma\"",
        "\"R\xffm\"", "\"Rom\\nRoma\"", "\"\\u2028\"", "\"Καλλιόπη\"", "\"Archimedes\""};
    std::string expected = "[";
    for (std::size_t i = 0; i < words.size(); ++i) expected += (i ? "," : "") + singleRecord(words[i]);
    expected += "]\n";

    const Response res = postJson(server.port(), "/translate-all", wordsBody(words));
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(res[http::field::content_type], jsonType);
    EXPECT_EQ(res.body(), expected);
    EXPECT_EQ(postJson(server.port(), "/translate-all", R"({"words":[]})").body(), "[]\n");
    // The member name in any letter case, other members ignored, as /translate reads its own.
    EXPECT_EQ(postJson(server.port(), "/translate-all", R"({"x":1,"WORDS":["Rom"]})").body(), "[" + singleRecord("\"Rom\"") + "]\n");
}

TEST_F(TranslateAll, TakesAsManyWordsAndBytesAsItsBoundsAndAnswers413Past) {
    const auto status = [&](const std::string& body) { return postJson(server.port(), "/translate-all", body).result(); };

    // The most words, every one answered.
    std::vector<std::string> words(translateAllWordLimit, "\"Rom\"");
    const Response full = postJson(server.port(), "/translate-all", wordsBody(words));
    EXPECT_EQ(full.result(), http::status::ok);
    std::string expected = "[";
    for (std::size_t i = 0; i < words.size(); ++i) expected += (i ? "," : "") + singleRecord("\"Rom\"");
    EXPECT_EQ(full.body(), expected + "]\n");

    words.push_back("\"\"");
    const Response tooMany = postJson(server.port(), "/translate-all", wordsBody(words));
    EXPECT_EQ(tooMany.result(), http::status::payload_too_large);
    EXPECT_EQ(tooMany[http::field::content_type], jsonType);
    EXPECT_EQ(tooMany.body(), "{\"message\":\"Payload Too Large: at most " + std::to_string(translateAllWordLimit) +
                                  " words and " + std::to_string(translateAllByteLimit) + " bytes in one request\"}\n");

    // The most bytes: one long word fills the body exactly; one byte more is refused.
    const std::string frame = wordsBody({"\"\""});
    const std::string longWord(translateAllByteLimit - frame.size(), 'a');
    EXPECT_EQ(wordsBody({quoted(longWord)}).size(), translateAllByteLimit);
    EXPECT_EQ(status(wordsBody({quoted(longWord)})), http::status::ok);
    EXPECT_EQ(status(wordsBody({quoted(longWord + "a")})), http::status::payload_too_large);
    // Bytes count whatever they are: white space past the record too.
    EXPECT_EQ(status(R"({"Words":["Rom"]})" + std::string(translateAllByteLimit, ' ')), http::status::payload_too_large);
}

struct UnreadableCase {
    const char* name;
    std::string contentType;
    std::string body;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class TranslateAllUnreadable : public TranslateAll, public testing::WithParamInterface<UnreadableCase> {};

// Unlike /translate, which answers the empty word, a list that cannot be read
// is an error: an empty list would look like a translated one.
TEST_P(TranslateAllUnreadable, Is400WithTheReason) {
    const UnreadableCase& c = GetParam();
    const Response res = roundTrip(server.port(), rawRequest("POST", "/translate-all", c.contentType, c.body));
    EXPECT_EQ(res.result(), http::status::bad_request);
    EXPECT_EQ(res[http::field::content_type], jsonType);
    EXPECT_EQ(res.body(),
              "{\"message\":\"Bad Request: the body must be a JSON object whose member Words is a list of texts\"}\n");
}

INSTANTIATE_TEST_SUITE_P(
    TranslateAll, TranslateAllUnreadable,
    testing::Values(UnreadableCase{"emptyBody", "application/json", ""},
                    UnreadableCase{"textPlain", "text/plain", R"({"Words":["Rom"]})"},
                    UnreadableCase{"malformedJson", "application/json", R"({"Words":["Rom"])"},
                    UnreadableCase{"listAlone", "application/json", R"(["Rom"])"},
                    UnreadableCase{"noWordsMember", "application/json", R"({"Word":"Rom"})"},
                    UnreadableCase{"wordsNotAList", "application/json", R"({"Words":"Rom"})"},
                    UnreadableCase{"aWordNotAText", "application/json", R"({"Words":["Rom",5]})"},
                    UnreadableCase{"aNullWord", "application/json", R"({"Words":[null]})"}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(TranslateAll, OtherMethodsAre405) {
    for (const char* method : {"GET", "PUT"}) {
        EXPECT_EQ(roundTrip(server.port(), rawRequest(method, "/translate-all")).result(), http::status::method_not_allowed);
    }
}

}  // namespace

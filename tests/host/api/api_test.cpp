// The JSON API over real sockets against the real server object and engine.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <atomic>
#include <future>
#include <thread>
#include <utility>
#include <fstream>
#include <sstream>

#include "api/api_routes.h"
#include "desktop/route_table.h"
#include "golden_explanations.h"
#include "json/json_text.h"
#include "records/explanation_json.h"
#include "records/translate_record.h"
#include "support/closed_port.h"
#include "support/environment_override.h"
#include "support/eventually.h"
#include "support/http_client.h"
#include "support/running_server.h"
#include "support/scripted_http_server.h"
#include "zentok/explain.h"
#include "zentok/translate.h"

namespace {

using namespace zentok::test;
namespace http = boost::beast::http;

// Compared as an exact string, charset and spacing included, so a different spelling of the same
// media type fails these tests too.
constexpr const char* jsonType = "application/json; charset=UTF-8";

// The expected body is built in this process with the same translation and serializing calls the
// host library offers. Tests that rely on it check request reading and transport; the wording and
// layout of the record are pinned only where a test spells out literals.
std::string expectedAnswer(const std::string& word, bool pretty = false) {
    return zentok::host::jsonText(zentok::host::translateResponseJson(word, zentok::Translate(word)), pretty);
}

// gtest builds a new fixture for each test, so each test here talks to a server of its own on its
// own port, and no state of one server reaches the next test.
class Api : public testing::Test {
protected:
    // Runs once per suite, ahead of the first test, because the tests call zentok::Translate and
    // zentok::Explain directly as well as through the server. TranslateBody inherits it and Latest
    // has the same call, so in a run of the whole program the engine is initialized more than once
    // and must bear that.
    static void SetUpTestSuite() { zentok::InitializeEngine(); }

    // The version file address is a placeholder: the tests on this fixture do not post to /latest.
    RunningServer server{zentok::host::makeRouter(
        {"http://127.0.0.1:1/unused", "https://example.org/releases", std::chrono::milliseconds(10'000)},
        std::make_shared<zentok::host::Watchdog>())};
};

// Pins the layout byte by byte: the order of the members, null for no comment, nine trace entries
// and the closing line feed. A change in the serializer that expectedAnswer would follow unnoticed
// shows up here.
TEST_F(Api, TranslateAnswersTheWholeRecordCompactly) {
    const Response res = postJson(server.port(), "/translate", R"({"Word":"Rom"})");
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(res[http::field::content_type], jsonType);
    EXPECT_EQ(res.body(),
              "{\"Word\":\"Rom\",\"Translated\":\"若姆\",\"Comment\":null,"
              "\"Debug\":[\"Rom\",\"rom\",\"rom\",\"rom\",\"rom\",\"若姆\",\"若姆\",\"若姆\",\"若姆\"],\"Err\":\"\"}\n");
}

TEST_F(Api, TranslateGivesTheOldNameNote) {
    const Response res = postJson(server.port(), "/translate", R"({"Word":"Roma"})");
    EXPECT_EQ(res.body(), expectedAnswer("Roma"));
    // The match runs on past the translation into an opened array with a string in it, so a null
    // or empty Comment fails even if the translation is right.
    EXPECT_NE(res.body().find("\"Translated\":\"若玛\",\"Comment\":[\""), std::string::npos);
    EXPECT_NE(res.body().find("罗马"), std::string::npos);
}

TEST_F(Api, TranslatePrettyIsTheSameRecordIndented) {
    // The presence of the key decides, not its value: pretty=0 still indents. The key is found
    // after another parameter and after percent-decoding, where %65 is the letter e.
    for (const char* target : {"/translate?pretty", "/translate?pretty=0", "/translate?x=1&pretty", "/translate?pr%65tty"}) {
        SCOPED_TRACE(target);
        const Response res = postJson(server.port(), target, R"({"Word":"Rom"})");
        EXPECT_EQ(res.body(), expectedAnswer("Rom", true));
        // The 18 characters are the brace, the line feed, two spaces, the quoted name with colon
        // and space, and the quoted word with its comma. This pins the indentation itself, which
        // the comparison with expectedAnswer cannot do.
        EXPECT_EQ(res.body().substr(0, 18), "{\n  \"Word\": \"Rom\",");
    }
    // The key must match as a whole: one that merely begins with pretty leaves the answer compact.
    EXPECT_EQ(postJson(server.port(), "/translate?prettyx", R"({"Word":"Rom"})").body(), expectedAnswer("Rom"));
}

TEST_F(Api, RefusedWordIsAnOrdinaryAnswerWithTheMessage) {
    const Response res = postJson(server.port(), "/translate", R"({"Word":"Ro ma"})");
    EXPECT_EQ(res.result(), http::status::ok);
    const zentok::Translation t = zentok::Translate("Ro ma");
    // Must stop the test here, since the message is read through this pointer just below.
    ASSERT_NE(t.error, nullptr);
    EXPECT_EQ(res.body(), "{\"Word\":\"Ro ma\",\"Translated\":\"\",\"Comment\":null,\"Debug\":null,\"Err\":\"" +
                              std::string(t.error->message) + "\"}\n");
}

TEST_F(Api, WordWithHtmlCharactersComesBackEscaped) {
    const Response res = postJson(server.port(), "/translate", R"({"Word":"a<b"})");
    // The first 22 characters reach just into the name of the second member, so they show the
    // less-than sign written as a six-character Unicode escape between a and b. The second check
    // then covers the rest of the record.
    EXPECT_EQ(res.body().substr(0, 22), "{\"Word\":\"a\\u003cb\",\"Tr");
    EXPECT_EQ(res.body(), expectedAnswer("a<b"));
}

// One request to /translate and the word it must be read as. An empty word stands for a body from
// which no word is taken; the answer is then the one for the empty word, not an HTTP error.
struct BodyCase {
    const char* name;
    std::string contentType;
    std::string body;
    std::string word;  // the word the answer must be for
};

// gtest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface and not TestWithParam, because Api already derives from testing::Test
// and a second Test base would make the fixture ambiguous.
class TranslateBody : public Api, public testing::WithParamInterface<BodyCase> {};

TEST_P(TranslateBody, IsReadAsTheExpectedWord) {
    const BodyCase& c = GetParam();
    // Built with rawRequest because the content type is part of the case; postJson takes none.
    const Response res = roundTrip(server.port(), rawRequest("POST", "/translate", c.contentType, c.body));
    // Holds for the malformed and wrongly typed bodies as well: they are answered with status 200.
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(res[http::field::content_type], jsonType);
    EXPECT_EQ(res.body(), expectedAnswer(c.word));
}

// The member name matches in any letter case, and the last string value wins: Rom followed by Roma
// gives Roma, while a later number 5 leaves Rom in place. Text after a complete record is ignored,
// but a record without its closing brace yields the empty word. The media type is compared whole,
// without regard to letter case and up to any parameter, so application/jsonfoo does not count as
// JSON.
INSTANTIATE_TEST_SUITE_P(
    Api, TranslateBody,
    testing::Values(
        BodyCase{"exactName", "application/json", R"({"Word":"Roma"})", "Roma"},
        BodyCase{"lowerCaseName", "application/json", R"({"word":"Roma"})", "Roma"},
        BodyCase{"upperCaseName", "application/json", R"({"WORD":"Roma"})", "Roma"},
        BodyCase{"charsetParameter", "application/json; charset=utf-8", R"({"Word":"Roma"})", "Roma"},
        BodyCase{"otherMembersIgnored", "application/json", R"({"x":[1,{"y":null}],"Word":"Rom","z":true})", "Rom"},
        BodyCase{"lastMatchingStringWins", "application/json", R"({"Word":"Rom","word":"Roma"})", "Roma"},
        BodyCase{"nonStringDoesNotOverwrite", "application/json", R"({"Word":"Rom","word":5})", "Rom"},
        BodyCase{"trailingTextAfterRecord", "application/json", R"({"Word":"Rom"} trailing)", "Rom"},
        BodyCase{"deepNestingElsewhere", "application/json",
                 R"({"deep":)" + std::string(100, '[') + std::string(100, ']') + R"(,"Word":"Rom"})", "Rom"},
        BodyCase{"invalidUtf8InWord", "application/json", "{\"Word\":\"R\xffm\"}", "R\xffm"},
        BodyCase{"textPlain", "text/plain", R"({"Word":"Roma"})", ""},
        BodyCase{"typeInAnyLetterCase", "Application/JSON", R"({"Word":"Roma"})", "Roma"},
        BodyCase{"typeInAnyLetterCaseWithParameter", "APPLICATION/json ; charset=UTF-8", R"({"Word":"Roma"})", "Roma"},
        BodyCase{"longerTypeIsNotJson", "application/jsonfoo", R"({"Word":"Roma"})", ""},
        BodyCase{"otherJsonTypeIsNotRead", "application/json-patch+json", R"({"Word":"Roma"})", ""},
        BodyCase{"noContentType", "", R"({"Word":"Roma"})", ""},
        BodyCase{"emptyBody", "application/json", "", ""},
        BodyCase{"numberWord", "application/json", R"({"Word":5})", ""},
        BodyCase{"nullWord", "application/json", R"({"Word":null})", ""},
        BodyCase{"arrayBody", "application/json", R"(["Roma"])", ""},
        BodyCase{"stringBody", "application/json", R"("Roma")", ""},
        BodyCase{"malformedJson", "application/json", R"({"Word":"Roma")", ""},
        BodyCase{"notJsonAtAll", "application/json", "\xff\xfe garbage", ""}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST_F(Api, ChunkedBodyIsReadToo) {
    // The chunk sizes count bytes: 6 for the brace, the quote and Word, then 8 for the rest of the
    // record. The cut falls inside the member name, so the body can be parsed only after the
    // chunks are joined. Whoever edits the text must adjust the sizes.
    const std::string request =
        "POST /translate HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
        "6\r\n{\"Word\r\n8\r\n\":\"Rom\"}\r\n0\r\n\r\n";
    EXPECT_EQ(roundTrip(server.port(), request).body(), expectedAnswer("Rom"));
}

// The bound is written out here, not read from request_limits.h, so that a
// change of it shows: every connection may hold that much before it is refused.
TEST_F(Api, ReadsABodyOf64KiBAndRefusesOneByteMore) {
    const std::string record = R"({"Word":"Rom"})";
    // The record takes 14 bytes, so 65522 spaces follow it to make exactly 65536. Blanks after the
    // record do not alter the word, which lets the answer still be checked.
    const std::string atLimit = record + std::string(64 * 1024 - record.size(), ' ');
    const Response res = postJson(server.port(), "/translate", atLimit);
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(res.body(), expectedAnswer("Rom"));
    EXPECT_EQ(postJson(server.port(), "/translate", atLimit + " ").result(), http::status::payload_too_large)
        << "a body of 64 KiB and one byte was read";
}

TEST_F(Api, VersionIsTheQuotedVersionText) {
    const Response res = roundTrip(server.port(), rawRequest("POST", "/version"));
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(res[http::field::content_type], jsonType);
    // The literal pins the text a client sees, and the next check ties it to versionText. A new
    // version therefore needs an edit here as well as at the constant.
    EXPECT_EQ(res.body(), "\"v1.1（公开测试版）\"\n");
    EXPECT_EQ(res.body(), "\"" + std::string(zentok::host::versionText) + "\"\n");
}

TEST_F(Api, ManyConcurrentTranslationsAllGetTheirOwnAnswer) {
    // Mixes plain words, a refused one, Greek and the empty word, so that an answer delivered to
    // the wrong client differs from the expected one. None of them holds a quote or backslash,
    // which is why they can be pasted into the JSON unescaped.
    const std::vector<std::string> words = {"Rom", "Roma", "Athenae", "Ro ma", "Καλλιόπη", ""};
    std::vector<std::thread> clients;
    std::atomic<int> wrong{0};
    for (int c = 0; c < 8; ++c) {
        clients.emplace_back([&, c] {
            for (int i = 0; i < 30; ++i) {
                // Each client starts at its own offset: at i = 0, client 0 asks for Rom, client 1
                // for Roma, and client 6 wraps round to Rom. Over 30 rounds each client goes
                // through the six words five times.
                const std::string& word = words[(c + i) % words.size()];
                const Response res = postJson(server.port(), "/translate", "{\"Word\":\"" + word + "\"}");
                // Computed on the client's thread, so the engine is also called directly from
                // several threads while the server uses it.
                if (res.body() != expectedAnswer(word)) ++wrong;
            }
        });
    }
    // The joins come before the count is read and before the locals that the threads hold by
    // reference go out of scope.
    for (auto& t : clients) t.join();
    EXPECT_EQ(wrong, 0);
}

// /explain reads its body as /translate does and answers the /translate
// record's members first, then the explanation.
TEST_F(Api, ExplainAgreesWithTranslateOnEveryBenchmarkName) {
    std::ifstream names(ZENTOK_BENCH_NAMES);
    int checked = 0;
    for (std::string name; std::getline(names, name);) {
        if (name.empty()) continue;
        // Serialized and not pasted together, so that a name with a quote or backslash still makes
        // valid JSON.
        const std::string body = boost::json::serialize(boost::json::value(boost::json::object{{"Word", name}}));
        const std::string translated = postJson(server.port(), "/translate", body).body();
        const std::string explained = postJson(server.port(), "/explain", body).body();
        // Asserts stop at the first name that differs, which avoids one failure message for each
        // line of a long list.
        ASSERT_EQ(explained, zentok::host::jsonText(zentok::host::explanationJson(zentok::Explain(name)), false)) << name;
        // The translate record without its closing brace and line feed opens the explanation.
        ASSERT_EQ(explained.substr(0, translated.size() - 2), translated.substr(0, translated.size() - 2)) << name;
        ++checked;
    }
    // A names file that cannot be opened gives no lines and would let the loop pass without
    // checking anything; this floor catches that, and a file cut short.
    EXPECT_GT(checked, 300);
}

TEST_F(Api, ExplainNamesEveryRuleWithItsTableLine) {
    const Response res = postJson(server.port(), "/explain?pretty", R"({"word":"Archimedes"})");
    EXPECT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(res[http::field::content_type], jsonType);
    const boost::json::value v = boost::json::parse(res.body());
    EXPECT_EQ(v.at("Word"), "Archimedes");
    EXPECT_EQ(v.at("Translated"), "阿尔奇美得斯");
    EXPECT_TRUE(v.at("SpecialInput").is_null());
    EXPECT_TRUE(v.at("Screening").is_null());
    const auto& stages = v.at("Stages").as_array();
    // Checked with ASSERT because stages 2 and 5 are indexed below. The count equals that of the
    // Debug entries in the /translate record.
    ASSERT_EQ(stages.size(), 9u);
    EXPECT_EQ(stages[0].at("Rules").as_array().size(), 0u);
    const auto& latin = stages[2];
    EXPECT_EQ(latin.at("Title"), "拉丁语拼写");  // the page shows it as it is
    EXPECT_EQ(latin.at("Name"), "latinSets");
    EXPECT_EQ(latin.at("File"), "latin.txt");
    EXPECT_EQ(latin.at("Output"), "arcimedes");
    const auto& ch = latin.at("Rules").at(0);
    EXPECT_EQ(ch.at("File"), "latin.txt");
    // Only a lower bound, so that lines can be added to the table without breaking this test. The
    // exact line numbers are compared in ExplainGivesThePinnedTableLineOfEveryRule.
    EXPECT_GT(ch.at("Line").as_int64(), 1);
    EXPECT_EQ(ch.at("Left"), "ch");
    EXPECT_EQ(ch.at("Right"), "c");
    EXPECT_EQ(ch.at("Before"), "archimedes");
    EXPECT_EQ(ch.at("After"), "arcimedes");
    const auto& keys = stages[5].at("Keys").as_array();
    // Six keys for the six characters of the translation: the third key, ci, gives the third
    // character.
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys[2].at("Left"), "ci");
    EXPECT_EQ(keys[2].at("Right"), "奇");
    EXPECT_EQ(keys[2].at("File"), "syllable.txt");
    const auto& note = v.at("Notes").at(0);
    EXPECT_EQ(note.at("Reason"), "old-name");
    EXPECT_EQ(note.at("File"), "old_names.txt");
    EXPECT_EQ(note.at("Right"), "阿基米德");
}

// The pinned explanations as /explain writes them, read back into the pinned
// form: "Line" is what the page's panel shows, and a reader follows it to the
// table line of the rule to correct.
zentok::golden::PinnedEntry pinnedEntry(const boost::json::value& v, std::string kind) {
    // The caller names the kind. An entry whose File is null comes from no table line and keeps an
    // empty rule; the other members are then not read.
    zentok::golden::PinnedEntry entry{std::move(kind), {}, std::nullopt};
    if (!v.at("File").is_null())
        entry.rule = zentok::golden::PinnedTableLine{
            std::string(v.at("File").as_string()), static_cast<int>(v.at("Line").as_int64()),
            std::string(v.at("Left").as_string()), std::string(v.at("Right").as_string())};
    return entry;
}

// Turns the JSON back into the form that blockOf writes out, so that the answer and the pinned
// file are compared as the same kind of text. Order matters: within a stage the rules come first,
// then the keys, each in the order of the JSON.
zentok::golden::PinnedExplanation pinnedOfExplainJson(const boost::json::value& v) {
    zentok::golden::PinnedExplanation p;
    for (const boost::json::value& stage : v.at("Stages").as_array()) {
        zentok::golden::PinnedStage s{static_cast<int>(stage.at("Stage").as_int64()),
                                      std::string(stage.at("Output").as_string()), {}};
        for (const boost::json::value& rule : stage.at("Rules").as_array()) s.entries.push_back(pinnedEntry(rule, "rule"));
        bool keyTaken = false;
        for (const boost::json::value& key : stage.at("Keys").as_array()) {
            // A key without a file was carried over as it stood. It is recorded with its text but
            // does not count as taken from a table.
            if (key.at("File").is_null())
                s.entries.push_back({"carried", std::string(key.at("Left").as_string()), std::nullopt});
            else
                s.entries.push_back(pinnedEntry(key, "key")), keyTaken = true;
        }
        // A stage is left out when its output equals its input, no rule applied and its keys, if
        // it has any, were only carried. A table key that maps text to itself still keeps the
        // stage. The stage number is stored with each entry, so the gaps stay readable.
        if (stage.at("Output") != stage.at("Input") || !stage.at("Rules").as_array().empty() || keyTaken)
            p.stages.push_back(std::move(s));
    }
    for (const boost::json::value& note : v.at("Notes").as_array()) {
        p.notes.push_back(pinnedEntry(note, "note"));
        // pinnedEntry fills in only the kind and the table line; a note also needs its reason,
        // with or without a table line.
        p.notes.back().text = std::string(note.at("Reason").as_string());
    }
    return p;
}

TEST_F(Api, ExplainGivesThePinnedTableLineOfEveryRule) {
    // Opened as binary so that line ends reach the reader unchanged on platforms that translate
    // them.
    std::ifstream in(ZENTOK_GOLDEN_EXPLANATIONS, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::vector<zentok::golden::PinnedWord> words = zentok::golden::readPinnedExplanations(content.str());
    ASSERT_FALSE(words.empty()) << "cannot read " << ZENTOK_GOLDEN_EXPLANATIONS;
    for (const zentok::golden::PinnedWord& pinned : words) {
        // A pinned word that could not be read has no usable block to compare with, so the test
        // ends with the reader's own message.
        ASSERT_TRUE(pinned.fault.empty()) << pinned.fault;
        const std::string body = boost::json::serialize(boost::json::value(boost::json::object{{"Word", pinned.word}}));
        const boost::json::value explained = boost::json::parse(postJson(server.port(), "/explain", body).body());
        // EXPECT lets the remaining words run, so one table edit shows all the words it touches in
        // a single run.
        EXPECT_EQ(zentok::golden::blockOf(pinnedOfExplainJson(explained)), pinned.block)
            << "/explain of " << pinned.word << " (explanations.tsv line " << pinned.lineNumber << ")";
    }
}

TEST_F(Api, ExplainNamesTheScreeningSetAndTheSpecialInput) {
    const boost::json::value screened = boost::json::parse(postJson(server.port(), "/explain", R"({"Word":"Ro ma"})").body());
    EXPECT_EQ(screened.at("Err"), "请检查拼写。");
    EXPECT_TRUE(screened.at("Stages").is_null());
    // Compared as parsed values, so the order of the members and the spacing do not matter, but an
    // extra or missing member fails.
    EXPECT_EQ(screened.at("Screening"), boost::json::parse(
        R"({"Set":"spellingChars","Character":" ","CodePoint":"U+0020","Message":"请检查拼写。"})"));

    const boost::json::value special = boost::json::parse(postJson(server.port(), "/explain", R"({"Word":"罗念生"})").body());
    EXPECT_EQ(special.at("SpecialInput").at("Phrase"), "罗念生");
    // The note must be the same text that the record gives as its first comment, so the two cannot
    // drift apart.
    EXPECT_EQ(special.at("SpecialInput").at("Note"), special.at("Comment").at(0));
    EXPECT_TRUE(special.at("Stages").is_null());

    // A word too long to follow stage by stage still gets its translation and trace.
    const boost::json::value longWord = boost::json::parse(
        postJson(server.port(), "/explain", R"({"Word":")" + std::string(300, 'a') + R"("})").body());
    EXPECT_EQ(longWord.at("StagesOmitted"), true);
    EXPECT_TRUE(longWord.at("Stages").is_null());
    EXPECT_EQ(longWord.at("Debug").as_array().size(), 9u);

    // An unreadable body explains the empty word, as /translate translates it.
    const Response plain = roundTrip(server.port(), rawRequest("POST", "/explain", "text/plain", R"({"Word":"Roma"})"));
    EXPECT_EQ(plain.body(), zentok::host::jsonText(zentok::host::explanationJson(zentok::Explain("")), false));
}

// Has no server member, unlike Api, because the address of the version file differs from test to
// test and must be known when the router is made.
class Latest : public testing::Test {
protected:
    static void SetUpTestSuite() { zentok::InitializeEngine(); }

    // Starts a server for one request and drops it on return. Tests that need several requests to
    // the same server build their own. The status is 200 even when the version is unknown, so
    // callers compare only the body.
    std::string latestBody(const std::string& versionFileUrl) {
        RunningServer server{zentok::host::makeRouter(
            {versionFileUrl, "https://example.org/zentok/releases", std::chrono::milliseconds(10'000)},
            std::make_shared<zentok::host::Watchdog>())};
        const Response res = roundTrip(server.port(), rawRequest("POST", "/latest"));
        EXPECT_EQ(res.result(), http::status::ok);
        EXPECT_EQ(res[http::field::content_type], jsonType);
        return res.body();
    }

    // A member, so that it is in place before the test body runs and outlives the servers made
    // there. The fetch must reach the scripted site on this machine directly.
    EnvironmentOverride env = withoutProxies();
};

TEST_F(Latest, CarriesTheFetchedTextWithItsLineFeed) {
    // The line feed is part of the fetched text and comes back escaped inside the JSON string: the
    // text is passed on untrimmed.
    ScriptedHttpServer site([](const auto&) { return ScriptedHttpServer::answer(200, "v1.2（公开测试版）\n"); });
    EXPECT_EQ(latestBody(site.url("/version.txt")),
              "{\"Latest\":\"v1.2（公开测试版）\\n\",\"ReleaseURL\":\"https://example.org/zentok/releases\"}\n");
}

TEST_F(Latest, ErrorPageIsUnknown) {
    // The body of an error page must not be shown as a version, so the status counts and not
    // merely that some text arrived.
    ScriptedHttpServer site([](const auto&) { return ScriptedHttpServer::answer(404, "404: Not Found"); });
    EXPECT_EQ(latestBody(site.url("/version.txt")),
              "{\"Latest\":\"unknown\",\"ReleaseURL\":\"https://example.org/zentok/releases\"}\n");
}

TEST_F(Latest, NoServerIsUnknown) {
    EXPECT_EQ(latestBody("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/version.txt"),
              "{\"Latest\":\"unknown\",\"ReleaseURL\":\"https://example.org/zentok/releases\"}\n");
}

// Any site the user visits can make the browser POST to /latest (a simple
// cross-site request), again and again: the release site hears of it once.
TEST_F(Latest, TheReleaseSiteIsAskedOncePerRunAndTheAnswerKept) {
    ScriptedHttpServer site([](const auto&) { return ScriptedHttpServer::answer(200, "v1.2"); });
    RunningServer server{zentok::host::makeRouter(
        {site.url("/version.txt"), "https://example.org/zentok/releases", std::chrono::milliseconds(10'000)},
        std::make_shared<zentok::host::Watchdog>())};
    for (int i = 0; i < 5; ++i) {
        // Sent as plain text with a body that is no JSON, as a simple cross-site request could be;
        // the answer does not depend on either.
        const Response res = roundTrip(
            server.port(), rawRequest("POST", "/latest", "text/plain", "x"));
        EXPECT_EQ(res.body(), "{\"Latest\":\"v1.2\",\"ReleaseURL\":\"https://example.org/zentok/releases\"}\n");
    }
    EXPECT_EQ(site.targets().size(), 1u);
}

// A program left open for days still learns of a new version: the kept
// answer is asked for again once it is ten minutes old.
TEST_F(Latest, TheKeptAnswerIsRenewedEveryTenMinutes) {
    // Numbers the fetches, so the version text itself tells which fetch an answer came from: v1.3
    // is the third. Atomic because the site's handler changes it.
    std::atomic<int> asked{0};
    ScriptedHttpServer site([&](const auto&) { return ScriptedHttpServer::answer(200, "v1." + std::to_string(++asked)); });
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // Atomic because the test moves it while the server may read it through the clock function. It
    // is declared before the server, and so outlives it, since that function holds it by
    // reference.
    std::atomic<Clock::time_point> now{start};
    zentok::host::UpdateCheckSettings settings{site.url("/version.txt"), "https://example.org/zentok/releases",
                                               std::chrono::milliseconds(10'000)};
    // Must be set before the settings go to makeRouter. It replaces the real clock, so the test
    // passes through three days without waiting.
    settings.kept = std::make_shared<zentok::host::KeptVersion>(zentok::host::KeptVersion::usualRecheckAfter,
                                                                [&] { return now.load(); });
    RunningServer server{zentok::host::makeRouter(settings, std::make_shared<zentok::host::Watchdog>())};
    // The age counts from the last fetch, not from the start: after the renewal at 600 s, the
    // answer is 599 s old at 1199 s and kept, and 600 s old at 1200 s and renewed. The jump to 72
    // hours costs one fetch, not one for each ten minutes passed.
    const struct {
        std::chrono::seconds elapsed;
        std::string latest;
    } steps[] = {{std::chrono::seconds(0), "v1.1"},    {std::chrono::seconds(599), "v1.1"},
                 {std::chrono::seconds(600), "v1.2"},  {std::chrono::seconds(1199), "v1.2"},
                 {std::chrono::seconds(1200), "v1.3"}, {std::chrono::hours(72), "v1.4"}};
    for (const auto& step : steps) {
        now = start + step.elapsed;
        const Response res = roundTrip(server.port(), rawRequest("POST", "/latest"));
        EXPECT_EQ(res.body(), "{\"Latest\":\"" + step.latest + "\",\"ReleaseURL\":\"https://example.org/zentok/releases\"}\n")
            << "after " << step.elapsed.count() << " s";
    }
}

// Any site can make the browser POST to /latest as often as it likes: while
// the release site stalls, those requests wait, but no server thread waits
// with them, and the page's own requests are answered meanwhile.
TEST_F(Latest, AStalledReleaseSiteHoldsNoServerThread) {
    std::promise<void> release;
    // A shared future, because the handler may be called more than once and each call has to wait
    // for the same signal.
    std::shared_future<void> released = release.get_future().share();
    ScriptedHttpServer site([released](const auto&) {
        released.wait();
        return ScriptedHttpServer::answer(200, "v2.0");
    });
    bool releasedYet = false;
    // A promise throws when its value is set a second time; the flag makes further calls do
    // nothing.
    const auto letGo = [&] {
        if (!std::exchange(releasedYet, true)) release.set_value();
    };
    RunningServer server{zentok::host::makeRouter(
        {site.url("/version.txt"), "https://example.org/zentok/releases", std::chrono::minutes(5)},
        std::make_shared<zentok::host::Watchdog>())};
    const zentok::host::ConnectionLimits limits;
    std::vector<std::future<Response>> latest;
    // Twice as many requests as the server has threads: if each one held a thread while waiting,
    // none would be left for /translate. The launch policy gives each client its own thread; a
    // deferred call would send nothing until get.
    for (unsigned i = 0; i < 2 * limits.serverThreads; ++i)
        latest.push_back(std::async(std::launch::async, [&] { return roundTrip(server.port(), rawRequest("POST", "/latest")); }));
    // Once the site has been asked, its handler is blocked and the stall has begun.
    ASSERT_TRUE(eventually([&] { return !site.targets().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // every /latest request has come in

    auto translated = std::async(std::launch::async, [&] { return postJson(server.port(), "/translate", R"({"Word":"Caesar"})"); });
    // Read before letGo, since an answer that came only after the release would otherwise look
    // like one given during the stall. The check itself follows the release, so the waiting
    // requests can finish either way.
    const bool answeredMeanwhile = translated.wait_for(patience) == std::future_status::ready;
    letGo();
    EXPECT_TRUE(answeredMeanwhile) << "/translate waited for the release site";
    EXPECT_EQ(translated.get().result(), http::status::ok);
    for (auto& answer : latest)
        EXPECT_EQ(answer.get().body(), "{\"Latest\":\"v2.0\",\"ReleaseURL\":\"https://example.org/zentok/releases\"}\n");
    // The waiting requests shared a single fetch, although they arrived before there was any kept
    // answer to give them.
    EXPECT_EQ(site.targets().size(), 1u);
}

TEST_F(Latest, AVersionFileLongerThanAVersionLineIsUnknown) {
    // One byte over the limit makes the whole text unknown; it is not cut to fit. The second half
    // sends exactly the limit and expects it back in full, which fixes the bound from both sides.
    const std::string longText(zentok::host::versionTextLimit + 1, 'v');
    ScriptedHttpServer site([&](const auto&) { return ScriptedHttpServer::answer(200, longText); });
    EXPECT_EQ(latestBody(site.url("/version.txt")),
              "{\"Latest\":\"unknown\",\"ReleaseURL\":\"https://example.org/zentok/releases\"}\n");
    const std::string fits(zentok::host::versionTextLimit, 'v');
    ScriptedHttpServer fitting([&](const auto&) { return ScriptedHttpServer::answer(200, fits); });
    EXPECT_EQ(latestBody(fitting.url("/version.txt")),
              "{\"Latest\":\"" + fits + "\",\"ReleaseURL\":\"https://example.org/zentok/releases\"}\n");
}

}  // namespace

// POST /name-index and /check-forms over real sockets: a file's bytes read
// by the command line's rules, its own body bound decided before the body
// is read, and chosen forms checked as the command line's export checks them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "desktop/route_table.h"
#include "support/http_client.h"
#include "support/running_server.h"
#include "zentok/translate.h"

namespace {

using namespace zentok::test;
namespace http = boost::beast::http;
namespace json = boost::json;

std::string caseFile(const std::string& name) {
    std::ifstream in(std::string(ZENTOK_NAME_INDEX_CASES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class NameIndexRoutes : public testing::Test {
protected:
    static void SetUpTestSuite() { zentok::InitializeEngine(); }

    Response postFile(const std::string& bytes, const std::string& type = "application/octet-stream") {
        return roundTrip(server.port(), rawRequest("POST", "/name-index", type, bytes));
    }

    RunningServer server{zentok::host::makeRouter(
        {"http://127.0.0.1:1/unused", "https://example.org/releases", std::chrono::milliseconds(10'000)},
        std::make_shared<zentok::host::Watchdog>())};
};

TEST_F(NameIndexRoutes, ReadsAFileAsTheCommandLineDoes) {
    const Response res = postFile(caseFile("invisible-edges.csv"));
    ASSERT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(json::parse(res.body()), json::parse(R"({"Names":["Horatius","Roma","Rom","Cicero"],)"
                                                   R"("Given":["霍剌提乌斯","若玛","若姆","奇刻\u200b若"]})"));
    EXPECT_EQ(json::parse(postFile(caseFile("plain-list.txt")).body()),
              json::parse(R"({"Names":["Roma","","Rom"],"Given":null})"));
    EXPECT_EQ(json::parse(postFile(caseFile("open-quote.csv")).body()),
              json::parse(R"({"Problem":"open-quote","Row":2,"Byte":0})"));
    EXPECT_EQ(json::parse(postFile("").body()), json::parse(R"({"Problem":"no-names","Row":0,"Byte":0})"));
}

TEST_F(NameIndexRoutes, TakesOnlyTheFilesBytes) {
    // A type that any page may send without asking first would let other
    // sites post files here.
    for (const char* type : {"text/plain", "text/csv", "application/json", ""})
        EXPECT_EQ(postFile("Roma\n", type).result(), http::status::unsupported_media_type) << type;
    EXPECT_EQ(postFile("Roma\n", "Application/Octet-Stream; x=1").result(), http::status::ok);
}

// The bound is the file's (5 MB), for this route alone, and a body announced
// past it is refused before a byte of it is sent.
TEST_F(NameIndexRoutes, TakesAFileOfFiveMegabytesAndRefusesALargerOneUnread) {
    const std::size_t limit = 5 * 1024 * 1024;
    // Rows of 64 bytes, the last one cut short: fewer than the row bound.
    std::string full;
    while (full.size() < limit) full += "Roma" + std::string(59, ' ') + "\n";
    full.resize(limit);
    const Response res = postFile(full);
    ASSERT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(json::parse(res.body()).at("Names").as_array().size(), limit / 64);

    // The fields alone: a server that waited for the body would answer only
    // when its time for a request ran out, or not at all.
    const Response unread = roundTrip(server.port(), "POST /name-index HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                     "Content-Type: application/octet-stream\r\nContent-Length: " +
                                                         std::to_string(limit + 1) + "\r\n\r\n");
    EXPECT_EQ(unread.result(), http::status::payload_too_large);
    EXPECT_EQ(postJson(server.port(), "/translate", R"({"Word":"Rom"})" + std::string(64 * 1024, ' ')).result(),
              http::status::payload_too_large)
        << "another route took the file's bound";
}

TEST_F(NameIndexRoutes, ChecksEachFormAgainstTheSchemesTranslation) {
    const struct {
        const char* word;
        const char* form;
        const char* check;
    } cases[] = {
        {"Rom", "若姆", "same"},
        {"Rom", "\u3000若姆\u00a0", "same"},          // spaces an input method leaves
        {"Κρέων", "克热翁", "advised"},              // the note's advice followed
        {"Roma", "罗马", "old-name"},
        {"Rom", "若木", "differs"},
        {"Marcus Tullius", "马尔库斯", "refused"},
        {"Rom", "", ""},
        {"", "若姆", ""},                            // an empty line has nothing to check
    };
    json::array words, forms, expected;
    for (const auto& c : cases) {
        words.emplace_back(c.word);
        forms.emplace_back(c.form);
        expected.emplace_back(c.check);
    }
    const Response res = postJson(server.port(), "/check-forms",
                                  json::serialize(json::object{{"Words", words}, {"Forms", forms}}));
    ASSERT_EQ(res.result(), http::status::ok);
    EXPECT_EQ(json::parse(res.body()), expected);
}

TEST_F(NameIndexRoutes, RefusesFormsThatAreNoListOfPairs) {
    for (const char* body : {R"({"Words":["Rom"],"Forms":[]})", R"({"Words":["Rom"]})", R"({"Words":["Rom"],"Forms":[1]})", "[]"})
        EXPECT_EQ(postJson(server.port(), "/check-forms", body).result(), http::status::bad_request) << body;
    std::string many = R"({"Words":[)", manyForms = R"("Forms":[)";
    for (int i = 0; i <= 1000; ++i) {
        many += i ? ",\"\"" : "\"\"";
        manyForms += i ? ",\"\"" : "\"\"";
    }
    EXPECT_EQ(postJson(server.port(), "/check-forms", many + "]," + manyForms + "]}").result(), http::status::bad_request);
}

}  // namespace

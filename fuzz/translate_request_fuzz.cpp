// The /translate handling on any request: any headers, any body, any target,
// read and answered by the server's own connection code. The bytes are served
// as they come; they are also sent as the JSON body of a well-formed request,
// so that the body reader is reached by every input. Every answer the handler
// gives must be 200 in the JSON form, never a recovered fault, and must carry
// exactly what Translate gives for the word.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <boost/json/parse.hpp>

#include "api/api_routes.h"
#include "api/translate_request.h"
#include "fuzz_check.h"
#include "http/request_limits.h"
#include "http/router.h"
#include "http_bytes.h"
#include "request_bytes.h"
#include "zentok/translate.h"
#include "zentok/utf8.h"

namespace {

using namespace zentok::fuzz;
namespace json = boost::json;

json::value toJson(const std::optional<std::vector<std::string>>& list) {
    if (!list) return nullptr;
    json::array a;
    for (const auto& s : *list) a.emplace_back(json::string_view(s.data(), s.size()));
    return a;
}

// Only POST /translate, with any query, reaches the handler, as in the
// program; the requests it was given are kept to check their answers by.
std::shared_ptr<const zentok::host::Router> translateRouter(std::vector<Request>& given) {
    auto router = std::make_shared<zentok::host::Router>();
    router->add(http::verb::post, "/translate", zentok::host::answering([&given](const Request& req) {
        checkWithinLimits(req);
        given.push_back(req);
        return zentok::host::translateAnswer(req);
    }));
    return router;
}

void checkAnswer(const Request& req, const Response& res) {
    FUZZ_CHECK(res.result_int() == 200, "every /translate request is answered 200, refused words and bad bodies too");
    FUZZ_CHECK(res[http::field::content_type] == "application/json; charset=UTF-8", "the JSON content type");
    const std::string& body = res.body();
    FUZZ_CHECK(!body.empty() && body.back() == '\n', "the JSON text ends with a line feed");
    FUZZ_CHECK(body.find_first_of("<>&") == std::string::npos, "<, > and & are escaped");
    FUZZ_CHECK(body.find("\u2028") == std::string::npos && body.find("\u2029") == std::string::npos,
               "U+2028 and U+2029 are escaped");
    FUZZ_CHECK(zentok::utf8::isWellFormed(body), "the answer is UTF-8");

    boost::system::error_code ec;
    const json::value record = json::parse(body, ec);
    FUZZ_CHECK(!ec && record.is_object(), "the answer is one JSON object");
    const json::object& o = record.get_object();
    static constexpr const char* members[] = {"Word", "Translated", "Comment", "Debug", "Err"};
    FUZZ_CHECK(o.size() == 5, "five members");
    std::size_t i = 0;
    for (const auto& m : o) FUZZ_CHECK(m.key() == members[i++], "the members in their order");

    const std::string word = zentok::host::requestWord(req);
    if (!zentok::utf8::isWellFormed(word)) return;  // stray bytes travel as U+FFFD
    const zentok::Translation t = zentok::Translate(word);
    FUZZ_CHECK(o.at("Word") == json::string(word), "Word is the word read from the body");
    FUZZ_CHECK(o.at("Translated") == json::string(t.translated), "Translated is Translate's translation");
    FUZZ_CHECK(o.at("Comment") == toJson(t.notes), "Comment holds the notes, null for none");
    FUZZ_CHECK(o.at("Debug") == toJson(t.trace), "Debug holds the trace, null for none");
    const std::string_view err = t.error ? t.error->message : std::string_view();
    FUZZ_CHECK(o.at("Err") == json::string(json::string_view(err.data(), err.size())), "Err is the error's message");
}

struct Outcome {
    std::size_t reached = 0;  // requests that reached /translate
    std::optional<http::status> refusal;
};

// Serves `bytes` on one connection and checks every answer /translate gave.
Outcome checkServed(std::string_view bytes) {
    std::vector<Request> given;
    const Served served = serveBytes(bytes, translateRouter(given));
    FUZZ_CHECK(!served.handover, "/translate never takes its connection over");
    // The router's 405s come in between; the handler's answers are the 200s.
    std::vector<const Response*> answered;
    for (const Response& res : served.answers)
        if (res.result() != http::status::method_not_allowed) answered.push_back(&res);
    FUZZ_CHECK(answered.size() == given.size(), "every request the handler read is answered, once");
    for (std::size_t i = 0; i < given.size(); ++i) checkAnswer(given[i], *answered[i]);
    return {given.size(), served.refusal};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkServed(bytes);

    Request json{http::verb::post, "/translate", 11};
    json.set(http::field::host, "127.0.0.1:" + std::to_string(kServerPort));
    json.set(http::field::content_type, "application/json");
    json.body() = std::string(bytes);
    json.prepare_payload();
    std::ostringstream sent;
    sent << json;
    const Outcome outcome = checkServed(sent.str());
    if (size <= zentok::host::apiBodyLimit)
        FUZZ_CHECK(outcome.reached == 1 && !outcome.refusal, "a well-formed request within the bounds reaches /translate");
    else
        FUZZ_CHECK(outcome.reached == 0 && outcome.refusal == http::status::payload_too_large,
                   "a body past the bound is refused with 413");
    return 0;
}

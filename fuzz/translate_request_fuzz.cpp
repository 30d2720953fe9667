// The /translate handling on any request: any headers, any body, any target.
// The bytes are read as the server reads a request; they are also sent as the
// JSON body of a well-formed request, so that the body reader is reached by
// every input. The answer must always be 200 in the JSON form, never a
// recovered fault, and must carry exactly what Translate gives for the word.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include "api_routes.h"
#include "handler.h"
#include "fuzz_check.h"
#include "http_bytes.h"
#include "request_bytes.h"
#include "zentok/utf8.h"
#include "recovery.h"
#include "router.h"
#include "translate_request.h"
#include "zentok/translate.h"

namespace {

using namespace zentok::fuzz;
namespace json = boost::json;

json::value toJson(const std::optional<std::vector<std::string>>& list) {
    if (!list) return nullptr;
    json::array a;
    for (const auto& s : *list) a.emplace_back(json::string_view(s.data(), s.size()));
    return a;
}

// The handler never takes its connection over.
class StandInConnection : public zentok::host::Connection {
public:
    unsigned short localPort() const override { return kServerPort; }
    zentok::host::TakenConnection takeOver() override { throw std::logic_error("/translate took its connection over"); }
    bool takenOver() const override { return false; }
};

// Only POST /translate, with any query, reaches the handler.
void asRouted(Request& req) {
    const std::string_view target = req.target();
    const std::size_t query = target.find('?');
    req.target(query == std::string_view::npos ? std::string("/translate") : "/translate" + std::string(target.substr(query)));
    req.method(http::verb::post);
}

void checkAnswer(Request& req) {
    zentok::host::targetPath(req.target());
    asRouted(req);
    StandInConnection connection;
    auto answer = zentok::host::withRecovery(req, connection, [&] { return zentok::host::translateAnswer(req); });
    FUZZ_CHECK(answer.has_value(), "the handler answers");
    const auto res = parseResponse(serialize(std::move(answer->message())));
    FUZZ_CHECK(res.has_value(), "the answer is well-formed HTTP");
    FUZZ_CHECK(res->result_int() == 200, "every /translate answer is 200, refused words and bad bodies too");
    FUZZ_CHECK((*res)[http::field::content_type] == "application/json; charset=UTF-8", "the JSON content type");
    const std::string& body = res->body();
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto req = parseRequest(bytes)) checkAnswer(*req);

    Request json{http::verb::post, "/translate", 11};
    json.set(http::field::content_type, "application/json");
    json.body() = std::string(bytes);
    json.prepare_payload();
    checkAnswer(json);
    return 0;
}

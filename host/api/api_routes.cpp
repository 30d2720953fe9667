#include "api/api_routes.h"

#include <boost/asio/post.hpp>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

#include <memory>
#include <optional>

#include "api/translate_request.h"
#include "http/json_response.h"
#include "records/explanation_json.h"
#include "records/translate_record.h"
#include "zentok/explain.h"
#include "zentok/translate.h"

namespace zentok::host {
namespace {

boost::json::string_view jsonView(std::string_view s) { return {s.data(), s.size()}; }

Answer refusedBatch(const HttpRequest& req, http::status status, const std::string& why) {
    const auto reason = http::obsolete_reason(status);
    const std::string message = std::string(reason.data(), reason.size()) + ": " + why;
    return jsonAnswer(req, status, boost::json::object{{"message", jsonView(message)}});
}

}  // namespace

Answer translateAnswer(const HttpRequest& req) {
    const std::string word = requestWord(req);
    return jsonAnswer(req, http::status::ok, translateResponseJson(word, zentok::Translate(word)));
}

Answer explainAnswer(const HttpRequest& req) {
    return jsonAnswer(req, http::status::ok, explanationJson(zentok::Explain(requestWord(req))));
}

Answer translateAllAnswer(const HttpRequest& req) {
    using Problem = RequestedWords::Problem;
    const RequestedWords requested = requestWords(req);
    if (requested.problem == Problem::tooLarge) {
        return refusedBatch(req, http::status::payload_too_large,
                            "at most " + std::to_string(translateAllWordLimit) + " words and " +
                                std::to_string(translateAllByteLimit) + " bytes in one request");
    }
    if (requested.problem == Problem::unreadable) {
        return refusedBatch(req, http::status::bad_request,
                            "the body must be a JSON object whose member Words is a list of texts");
    }
    boost::json::array records;
    records.reserve(requested.words.size());
    for (const std::string& word : requested.words) records.emplace_back(translateResponseJson(word, zentok::Translate(word)));
    return jsonAnswer(req, http::status::ok, records);
}

Answer versionAnswer(const HttpRequest& req) {
    return jsonAnswer(req, http::status::ok, boost::json::string(jsonView(versionText)));
}

namespace {

// A /latest request whose answer comes when the update check ends: it holds
// its connection, taken over from the server, and writes the answer itself.
class WaitingForLatest : public std::enable_shared_from_this<WaitingForLatest> {
public:
    WaitingForLatest(HttpRequest req, TakenConnection connection, std::string releasesPageUrl)
        : req_(std::move(req)), connection_(std::move(connection)), releasesPageUrl_(std::move(releasesPageUrl)) {
        req_.keep_alive(false);  // the connection ends with this answer
        req_.body().clear();
    }

    // Called on the check's thread: the writing is done on the connection's
    // strand, which is handed the only reference the check held. The check
    // thread must never be the last to let go, for the connection's socket
    // has to close on its own executor while the server's services still
    // exist, not on that thread after the server has stopped.
    static void answer(std::shared_ptr<WaitingForLatest> waiting, const std::string& version) {
        const auto executor = waiting->connection_.stream.get_executor();
        asio::post(executor, [self = std::move(waiting), version] { self->write(version); });
    }

private:
    void write(const std::string& version) {
        answer_.emplace(jsonAnswer(req_, http::status::ok, latestResponseJson(version, releasesPageUrl_)));
        connection_.stream.expires_after(connection_.limits.answerAcceptance);
        beast::async_write(connection_.stream, std::move(answer_->message()),
                           [self = shared_from_this()](beast::error_code, std::size_t) {
                               beast::error_code ignored;
                               self->connection_.stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
                               self->connection_.stream.close();
                           });
    }

    HttpRequest req_;
    TakenConnection connection_;
    std::string releasesPageUrl_;
    std::optional<Answer> answer_;
};

}  // namespace

Handler latestHandler(UpdateCheckSettings settings) {
    return [settings = std::move(settings)](const HttpRequest& req, Connection& connection) -> HandlerResult {
        if (const auto version = settings.kept->fresh())
            return jsonAnswer(req, http::status::ok, latestResponseJson(*version, settings.releasesPageUrl));
        auto waiting = std::make_shared<WaitingForLatest>(req, connection.takeOver(), settings.releasesPageUrl);
        settings.kept->whenKnown(settings, [waiting = std::move(waiting)](const std::string& version) mutable {
            WaitingForLatest::answer(std::move(waiting), version);
        });
        return std::nullopt;
    };
}

}  // namespace zentok::host

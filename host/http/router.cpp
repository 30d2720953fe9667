#include "http/router.h"

#include "http/json_response.h"

namespace zentok::host {
namespace {

// 405 with the methods the path does take (a HEAD request gets its 405 too).
Answer methodNotAllowed(const HttpRequest& req, const std::string& allowed) {
    http::fields headers;
    headers.set(http::field::allow, allowed);
    return errorAnswer(req, http::status::method_not_allowed, headers);
}

}  // namespace

Handler answering(std::function<Answer(const HttpRequest&)> answer) {
    // The server keeps the request and the router until the work's answer is written.
    return [answer = std::move(answer)](const HttpRequest& req, Connection&) -> HandlerResult {
        return AnswerWork([&answer, &req] { return answer(req); });
    };
}

void Router::add(http::verb method, std::string path, Handler handler) {
    routesByPath_[std::move(path)].push_back({method, std::move(handler)});
}

void Router::setGetFallback(Handler handler) { getFallback_ = std::move(handler); }

HandlerResult Router::dispatch(const HttpRequest& req, Connection& connection) const {
    const auto found = routesByPath_.find(targetPath(req.target()));
    if (found != routesByPath_.end()) {
        std::string allowed;
        for (const Route& route : found->second) {
            if (route.method == req.method()) return route.handler(req, connection);
            if (allowed.find(http::to_string(route.method)) == std::string::npos)
                allowed += (allowed.empty() ? "" : ", ") + std::string(http::to_string(route.method));
        }
        return methodNotAllowed(req, allowed);
    }
    if (req.method() == http::verb::get && getFallback_) return getFallback_(req, connection);
    return methodNotAllowed(req, getFallback_ ? "GET" : "");
}

std::string_view targetPath(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace zentok::host

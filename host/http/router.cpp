/*
 * Finds a request's handler by exact path first and by method second, and answers 405 where
 * neither a route nor the GET fallback fits. bodyLimit and dispatch search the same table in the
 * same order, so the bound put on a body belongs to the route that then handles it. Lookups take
 * no lock, so routes must be added before threads share the router.
 */
#include "http/router.h"

#include "http/json_response.h"

#include <algorithm>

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

void Router::add(http::verb method, std::string path, Handler handler, std::optional<std::uint64_t> bodyLimit) {
    // Only raises the maximum: with a usual bound of 1000, own bounds of 200 and 5000 make
    // largestBodyLimit return 5000, and 200 alone leaves it at 1000.
    if (bodyLimit) largestOwnLimit_ = std::max(largestOwnLimit_, *bodyLimit);
    routesByPath_[std::move(path)].push_back({method, std::move(handler), bodyLimit});
}

std::uint64_t Router::bodyLimit(const HttpRequest& req, std::uint64_t usual) const {
    const auto found = routesByPath_.find(targetPath(req.target()));
    if (found == routesByPath_.end()) return usual;
    for (const Route& route : found->second)
        if (route.method == req.method()) return route.bodyLimit.value_or(usual);
    return usual;
}

std::uint64_t Router::largestBodyLimit(std::uint64_t usual) const { return std::max(usual, largestOwnLimit_); }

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
    // Reached only for a path without routes, so a GET to a path that has just a POST route gets
    // 405, not the fallback.
    if (req.method() == http::verb::get && getFallback_) return getFallback_(req, connection);
    return methodNotAllowed(req, getFallback_ ? "GET" : "");
}

// Without a '?' find gives npos and substr keeps the whole target. The result points into the
// caller's text and must not outlive it.
std::string_view targetPath(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace zentok::host

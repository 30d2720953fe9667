#pragma once
// Routing by method and exact path, with one catch-all for GET. A path that
// has routes answers 405 to any other method; no path is "not found" here,
// since every GET that no exact route takes goes to the catch-all.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/handler.h"

namespace zentok::host {

using Handler = std::function<HandlerResult(const HttpRequest&, Connection&)>;

// For the many handlers that only answer: the answer is worked out as
// AnswerWork, on the serving thread or apart by the request's size.
Handler answering(std::function<Answer(const HttpRequest&)> answer);

class Router {
public:
    // A route that takes larger bodies than the others names its own bound.
    void add(http::verb method, std::string path, Handler handler, std::optional<std::uint64_t> bodyLimit = {});
    void setGetFallback(Handler handler);

    HandlerResult dispatch(const HttpRequest& req, Connection& connection) const;

    // The largest body the route of `req` takes (its request line and fields
    // read): its own bound, else `usual`. Known before the body is read.
    std::uint64_t bodyLimit(const HttpRequest& req, std::uint64_t usual) const;
    // The largest any route takes, for reading fields before the route is known.
    std::uint64_t largestBodyLimit(std::uint64_t usual) const;

private:
    struct Route {
        http::verb method;
        Handler handler;
        std::optional<std::uint64_t> bodyLimit;
    };
    std::map<std::string, std::vector<Route>, std::less<>> routesByPath_;
    Handler getFallback_;
    std::uint64_t largestOwnLimit_ = 0;
};

// The path part of a request target in origin form (the server makes every
// target so before routing), compared as sent: no decoding, so
// "/translat%65" is not "/translate".
std::string_view targetPath(std::string_view target);

}  // namespace zentok::host

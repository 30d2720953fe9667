#pragma once
// One GET of a small text over the system's HTTP client (libcurl, loaded at
// run time, or WinHTTP), with the rules the caller gives. The rules
// themselves (which schemes, what counts as an answer) belong to the caller.
#include <chrono>
#include <optional>
#include <string>

namespace zentok::host {

struct HttpGetRequest {
    std::string url;
    // Every address on the way, redirects included, must have this scheme
    // ("https", or "http" for a test server on loopback).
    std::string scheme;
    int maxRedirects = 10;
    std::chrono::milliseconds timeLimit{10'000};  // for the whole exchange, redirects included
    std::string userAgent;
};

struct HttpGetAnswer {
    long status = 0;
    std::string body;  // for a 2xx answer
};

// The final answer, or nothing when there is none to have: no network, a
// refused or broken connection, a TLS failure, too many redirects, a
// redirect to another scheme, the time limit, or a client that cannot hold
// itself to these rules. Proxies are the platform's usual ones: the system's
// settings on Windows, elsewhere the environment the way curl reads them.
std::optional<HttpGetAnswer> httpGet(const HttpGetRequest& request);

}  // namespace zentok::host

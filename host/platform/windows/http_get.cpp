// One GET through WinHTTP, the system's HTTP client: the system's proxy
// settings and certificate checks. Redirects are followed here rather than by
// WinHTTP, so that the count and the scheme rule are exactly the caller's.
#include "platform/http_get.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <winhttp.h>

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/windows/utf16.h"

namespace zentok::host {
namespace {

using Clock = std::chrono::steady_clock;

// unique_ptr does not call this for null, so a Handle made from a failed open can simply be tested
// and dropped.
struct HandleCloser {
    void operator()(HINTERNET h) const { WinHttpCloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle openSession(const std::wstring& userAgent) {
    // The system's proxy settings, automatic configuration included
    // (Windows 8.1 and later); older systems take the configured proxy.
    HINTERNET session = WinHttpOpen(userAgent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session)
        session = WinHttpOpen(userAgent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                              WINHTTP_NO_PROXY_BYPASS, 0);
    return Handle(session);
}

// Every blocking step of one exchange may take at most what is left of the
// whole check's time.
bool limitTo(HINTERNET handle, Clock::time_point deadline) {
    // The cast drops fractions: 0.6 ms left counts as 0 and ends the exchange. A 0 must not reach
    // WinHttpSetTimeouts, which takes it as no time limit at all.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const int ms = static_cast<int>(std::min<long long>(left, 0x7fffffff));
    // The four values cover resolving, connecting, sending and receiving. Each gets the whole
    // remainder, which is why get calls this again before each further blocking step.
    return WinHttpSetTimeouts(handle, ms, ms, ms, ms);
}

// What one exchange gave: location is filled only for a 3xx status and body only for a 2xx.
struct Answer {
    DWORD status = 0;
    std::string location;  // for a redirect
    std::string body;
};

// Makes one request and follows nothing. An empty result means that the exchange failed, ran out
// of time or exceeded maxBodyBytes; an HTTP error such as 404 is still an Answer, with its status
// and no body.
std::optional<Answer> get(HINTERNET session, const boost::urls::url& url, bool secure, Clock::time_point deadline,
                          std::size_t maxBodyBytes) {
    const std::wstring host = wide(url.encoded_host());
    const INTERNET_PORT port = url.has_port() ? static_cast<INTERNET_PORT>(url.port_number())
                                              : (secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
    std::string target(url.encoded_path());
    if (target.empty()) target = "/";
    if (url.has_query()) target += "?" + std::string(url.encoded_query());

    // Set on the session before connecting, because handles made from it take over its timeouts.
    if (!limitTo(session, deadline)) return std::nullopt;
    Handle connection(WinHttpConnect(session, host.c_str(), port, 0));
    if (!connection) return std::nullopt;
    Handle request(WinHttpOpenRequest(connection.get(), L"GET", wide(target).c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return std::nullopt;
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    // Failure ends the request here: WinHTTP would otherwise follow redirects itself, past the
    // count and scheme checks in httpGet.
    if (!WinHttpSetOption(request.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never)) return std::nullopt;
    // Compressed answers are taken where the system can decode them
    // (Windows 8.1 and later); elsewhere none are asked for.
    DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_ALL;
    // The result is ignored on purpose, as an uncompressed answer serves just as well.
    WinHttpSetOption(request.get(), WINHTTP_OPTION_DECOMPRESSION, &decompression, sizeof decompression);

    if (!limitTo(request.get(), deadline) ||
        !WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !limitTo(request.get(), deadline) || !WinHttpReceiveResponse(request.get(), nullptr))
        return std::nullopt;

    Answer answer;
    DWORD size = sizeof answer.status;
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &answer.status, &size, WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    if (answer.status >= 300 && answer.status <= 399) {
        // The first query has no buffer and is expected to fail, leaving the needed size in bytes.
        // That size includes the terminating null, while the size after a successful query does
        // not: 20 characters need 42 bytes, so 21 wide characters are allocated, then 40 bytes
        // trim the string to 20.
        DWORD bytes = 0;
        WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &bytes,
                            WINHTTP_NO_HEADER_INDEX);
        if (GetLastError() == ERROR_INSUFFICIENT_BUFFER && bytes > 0) {
            std::wstring location(bytes / sizeof(wchar_t), L'\0');
            if (WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                                    location.data(), &bytes, WINHTTP_NO_HEADER_INDEX)) {
                location.resize(bytes / sizeof(wchar_t));
                answer.location = narrow(location);
            }
        }
        return answer;
    }
    if (answer.status < 200 || answer.status > 299) return answer;

    char buffer[8192];
    for (;;) {
        DWORD read = 0;
        if (!limitTo(request.get(), deadline) || !WinHttpReadData(request.get(), buffer, sizeof buffer, &read))
            return std::nullopt;
        // A successful read of 0 bytes marks the end of the body.
        if (read == 0) break;
        // Checked before appending, so the body never grows past the limit. With a limit of 10000,
        // 8192 bytes held and 2000 more read give no answer at all rather than a shortened one.
        if (answer.body.size() + read > maxBodyBytes) return std::nullopt;
        answer.body.append(buffer, read);
    }
    return answer;
}

}  // namespace

std::optional<HttpGetAnswer> httpGet(const HttpGetRequest& request) {
    // One deadline for the whole call: each redirect spends from the same time limit instead of
    // starting it afresh.
    const Clock::time_point deadline = Clock::now() + request.timeLimit;
    auto parsed = boost::urls::parse_uri(request.url);
    if (!parsed) return std::nullopt;
    boost::urls::url url = *parsed;

    Handle session = openSession(wide(request.userAgent));
    if (!session) return std::nullopt;
    for (int redirects = 0;; ++redirects) {
        const auto scheme = url.scheme_id();
        const std::string_view schemeName = scheme == boost::urls::scheme::https  ? "https"
                                            : scheme == boost::urls::scheme::http ? "http"
                                                                                  : "";
        // Checked on every pass, so a redirect from https to http ends the call before anything is
        // sent to the new address.
        if (schemeName != request.scheme || url.encoded_host().empty()) return std::nullopt;
        const std::optional<Answer> answer = get(session.get(), url, request.scheme == "https", deadline, request.maxBodyBytes);
        if (!answer) return std::nullopt;
        // Other 3xx statuses, such as 304, go back to the caller as they are, and so does a
        // redirect without a location.
        const bool redirect = answer->status == 301 || answer->status == 302 || answer->status == 303 ||
                              answer->status == 307 || answer->status == 308;
        if (redirect && !answer->location.empty()) {
            // With maxRedirects at 2, up to three requests are made; a redirect in the third
            // answer ends the call.
            if (redirects == request.maxRedirects) return std::nullopt;
            auto reference = boost::urls::parse_uri_reference(answer->location);
            if (!reference) return std::nullopt;
            boost::urls::url next;
            if (!boost::urls::resolve(url, *reference, next)) return std::nullopt;
            url = std::move(next);
            continue;
        }
        return HttpGetAnswer{static_cast<long>(answer->status), answer->body};
    }
}

}  // namespace zentok::host

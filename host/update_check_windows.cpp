// The update check through WinHTTP, the system's HTTPS client: the system's
// proxy settings and certificate checks, with the same rules as the libcurl
// form of the other platforms. Redirects are followed here rather than by
// WinHTTP, so that the count and the scheme rule are exactly ours.
#include "update_check.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <winhttp.h>

#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace zentok::host {
namespace {

constexpr int maxRedirects = 10;

using Clock = std::chrono::steady_clock;

// An HINTERNET is a void pointer, so a unique_ptr<void> can own it. The deleter is not called for
// a null handle, which lets a failed open be wrapped first and tested afterwards.
struct HandleCloser {
    void operator()(HINTERNET h) const { WinHttpCloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// Converts in two calls: the first has no output buffer and returns the length, the second fills a
// string of that length. Empty text returns early because the system call treats a length of 0 as
// an error. The input length is explicit, so no terminating null is counted or written.
std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // A failed measurement returns 0 and so ends as an empty string.
    std::wstring out(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

// The way back to UTF-8, measured and filled as in wide().
std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

Handle openSession() {
    // The system's proxy settings, automatic configuration included
    // (Windows 8.1 and later); older systems take the configured proxy.
    HINTERNET session = WinHttpOpen(L"zentok/1.1", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session)
        session = WinHttpOpen(L"zentok/1.1", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                              WINHTTP_NO_PROXY_BYPASS, 0);
    return Handle(session);
}

// Every blocking step of one exchange may take at most what is left of the
// whole check's time.
bool limitTo(HINTERNET handle, Clock::time_point deadline) {
    // The cast drops fractions, so less than one whole millisecond counts as no time left. A 0
    // must not reach WinHttpSetTimeouts, which takes it as no limit at all.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // The timeouts are ints: a longer remainder is capped at 0x7fffffff ms, about 24.8 days.
    const int ms = static_cast<int>(std::min<long long>(left, 0x7fffffff));
    return WinHttpSetTimeouts(handle, ms, ms, ms, ms);
}

// The outcome of one exchange. get() fills the location only for a 3xx status and the body only
// for a 2xx one; for other statuses both stay empty.
struct Answer {
    DWORD status = 0;
    std::string location;  // for a redirect
    std::string body;
};

// Makes one GET and follows nothing. nullopt means that the exchange failed or ran out of time,
// while an HTTP error status is still an Answer for the caller to judge. The request handle closes
// before its connection, and the session stays the caller's, to be used again for the next
// address.
std::optional<Answer> get(HINTERNET session, const boost::urls::url& url, bool secure, Clock::time_point deadline) {
    const std::wstring host = wide(url.encoded_host());
    const INTERNET_PORT port = url.has_port() ? static_cast<INTERNET_PORT>(url.port_number())
                                              : (secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
    std::string target(url.encoded_path());
    if (target.empty()) target = "/";
    if (url.has_query()) target += "?" + std::string(url.encoded_query());

    // The request opened below inherits the session's timeouts; they are set anew on the request
    // before each blocking step.
    if (!limitTo(session, deadline)) return std::nullopt;
    Handle connection(WinHttpConnect(session, host.c_str(), port, 0));
    if (!connection) return std::nullopt;
    Handle request(WinHttpOpenRequest(connection.get(), L"GET", wide(target).c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request) return std::nullopt;
    // Must be set before sending. Otherwise WinHTTP could follow a redirect by itself, and the
    // caller would see neither the 3xx status nor the address it has to check.
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    if (!WinHttpSetOption(request.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never)) return std::nullopt;
    // Compressed answers are taken where the system can decode them
    // (Windows 8.1 and later); elsewhere none are asked for.
    DWORD decompression = WINHTTP_DECOMPRESSION_FLAG_ALL;
    WinHttpSetOption(request.get(), WINHTTP_OPTION_DECOMPRESSION, &decompression, sizeof decompression);

    // The time left is measured again between sending and receiving, as the first step may have
    // used part of it. The chain stops at the first failure, so nothing is sent once the deadline
    // has passed.
    if (!limitTo(request.get(), deadline) ||
        !WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !limitTo(request.get(), deadline) || !WinHttpReceiveResponse(request.get(), nullptr))
        return std::nullopt;

    Answer answer;
    // Goes in as the size of the buffer. The number flag makes WinHTTP store the status as a DWORD
    // rather than as text.
    DWORD size = sizeof answer.status;
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &answer.status, &size, WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    if (answer.status >= 300 && answer.status <= 399) {
        DWORD bytes = 0;
        // Without a buffer the call fails and stores the bytes needed, terminating null included.
        // A location of 10 characters needs 22 bytes, so the string gets 11 places; the second
        // call sets bytes to 20, and the resize drops the null. A missing header fails with
        // another error and leaves the location empty.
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
        // A successful read of 0 bytes marks the end of the body. The limit is renewed before each
        // chunk, so a slow sender does not get the full time again with every piece. A failure
        // midway discards what has been read.
        DWORD read = 0;
        if (!limitTo(request.get(), deadline) || !WinHttpReadData(request.get(), buffer, sizeof buffer, &read))
            return std::nullopt;
        if (read == 0) break;
        answer.body.append(buffer, read);
    }
    return answer;
}

}  // namespace

std::string fetchLatestVersion(const UpdateCheckSettings& settings) {
    // One deadline for the whole chain: each redirect has only the time that the exchanges before
    // it left over.
    const Clock::time_point deadline = Clock::now() + settings.timeLimit;
    auto parsed = boost::urls::parse_uri(settings.versionFileUrl);
    if (!parsed) return std::string(unknownVersion);
    boost::urls::url url = *parsed;
    // Only the scheme of the configured address: an https address never
    // falls back to plain http.
    const std::string scheme(url.scheme());
    if (scheme != "https" && scheme != "http") return std::string(unknownVersion);

    Handle session = openSession();
    if (!session) return std::string(unknownVersion);
    for (int redirects = 0;; ++redirects) {
        // Tested for the first address and again for each redirect target, so a chain that began
        // with https ends at a location with plain http before anything is sent there.
        if (url.scheme() != scheme || url.encoded_host().empty()) return std::string(unknownVersion);
        const std::optional<Answer> answer = get(session.get(), url, scheme == "https", deadline);
        if (!answer) return std::string(unknownVersion);
        // Other 3xx statuses, such as 304, and redirects without a location are not followed; they
        // fail the 2xx test below.
        const bool redirect = answer->status == 301 || answer->status == 302 || answer->status == 303 ||
                              answer->status == 307 || answer->status == 308;
        if (redirect && !answer->location.empty()) {
            // Ten redirects mean at most eleven requests: the counter is 10 when the eleventh
            // answer arrives, and one more redirect ends the check.
            if (redirects == maxRedirects) return std::string(unknownVersion);
            auto reference = boost::urls::parse_uri_reference(answer->location);
            if (!reference) return std::string(unknownVersion);
            boost::urls::url next;
            if (!boost::urls::resolve(url, *reference, next)) return std::string(unknownVersion);
            url = std::move(next);
            continue;
        }
        if (answer->status < 200 || answer->status > 299) return std::string(unknownVersion);
        return answer->body;
    }
}

}  // namespace zentok::host

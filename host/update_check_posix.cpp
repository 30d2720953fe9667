/*
 * Downloads the text at the configured address through libcurl and returns it, or unknownVersion
 * when a tested step fails. Each call goes through the function table that curlLibrary() returns,
 * so no curl function is named directly. The scheme taken from the address limits the first
 * request and the redirects alike. While easyPerform runs, the write callback gathers the body in
 * a local string.
 */
#include "update_check.h"

#include "curl_library_posix.h"

#include <memory>

namespace zentok::host {
namespace {

// libcurl aborts the transfer when the callback reports a different number of bytes than it was
// handed, so the full product is returned.
std::size_t appendToString(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::string schemeOf(const std::string& url) {
    const std::size_t colon = url.find("://");
    std::string scheme = colon == std::string::npos ? "https" : url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return scheme == "http" ? "http" : "https";
}

}  // namespace

std::string fetchLatestVersion(const UpdateCheckSettings& settings) {
    const CurlLibrary* lib = curlLibrary();
    if (lib == nullptr) return std::string(unknownVersion);
    // Holds the handle with the same library's cleanup function, so that each return below frees
    // it.
    std::unique_ptr<CURL, decltype(lib->easyCleanup)> curl(lib->easyInit(), lib->easyCleanup);
    if (!curl) return std::string(unknownVersion);
    CURL* h = curl.get();
    const auto setopt = lib->easySetopt;

    std::string body;
    const std::string scheme = schemeOf(settings.versionFileUrl);
    setopt(h, CURLOPT_URL, settings.versionFileUrl.c_str());
    setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(h, CURLOPT_MAXREDIRS, 10L);
    setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeLimit.count()));
    // Signals cannot interrupt the resolver safely in a threaded server.
    setopt(h, CURLOPT_NOSIGNAL, 1L);
    // The library found at run time may be older than these headers: a
    // check that cannot hold itself to one scheme does not run.
#if LIBCURL_VERSION_NUM >= 0x075500
    if (setopt(h, CURLOPT_PROTOCOLS_STR, scheme.c_str()) != CURLE_OK ||
        setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str()) != CURLE_OK)
        return std::string(unknownVersion);
#else
    const long protocol = scheme == "http" ? CURLPROTO_HTTP : CURLPROTO_HTTPS;
    if (setopt(h, CURLOPT_PROTOCOLS, protocol) != CURLE_OK || setopt(h, CURLOPT_REDIR_PROTOCOLS, protocol) != CURLE_OK)
        return std::string(unknownVersion);
#endif
    setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    setopt(h, CURLOPT_USERAGENT, "zentok/1.1");
    setopt(h, CURLOPT_WRITEFUNCTION, &appendToString);
    setopt(h, CURLOPT_WRITEDATA, &body);

    if (lib->easyPerform(h) != CURLE_OK) return std::string(unknownVersion);
    long status = 0;
    lib->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // easyPerform also succeeds for a delivered 404 page, so the status decides whether the body
    // is an answer.
    if (status < 200 || status > 299) return std::string(unknownVersion);
    return body;
}

}  // namespace zentok::host

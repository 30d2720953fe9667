#include "platform/http_get.h"

#include <memory>

#include "platform/posix/curl_library.h"

namespace zentok::host {
namespace {

struct BoundedBody {
    std::string text;
    std::size_t limit;
};

// Taking less than offered makes curl fail the transfer.
std::size_t appendToBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& body = *static_cast<BoundedBody*>(target);
    if (body.text.size() + size * count > body.limit) return 0;
    body.text.append(data, size * count);
    return size * count;
}

}  // namespace

std::optional<HttpGetAnswer> httpGet(const HttpGetRequest& request) {
    const CurlLibrary* lib = curlLibrary();
    if (lib == nullptr) return std::nullopt;
    std::unique_ptr<CURL, decltype(lib->easyCleanup)> curl(lib->easyInit(), lib->easyCleanup);
    if (!curl) return std::nullopt;
    CURL* h = curl.get();
    const auto setopt = lib->easySetopt;

    HttpGetAnswer answer;
    setopt(h, CURLOPT_URL, request.url.c_str());
    setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit.count()));
    // Signals cannot interrupt the resolver safely in a threaded server.
    setopt(h, CURLOPT_NOSIGNAL, 1L);
    // The library found at run time may be older than these headers: a
    // check that cannot hold itself to one scheme does not run.
#if LIBCURL_VERSION_NUM >= 0x075500
    if (setopt(h, CURLOPT_PROTOCOLS_STR, request.scheme.c_str()) != CURLE_OK ||
        setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, request.scheme.c_str()) != CURLE_OK)
        return std::nullopt;
#else
    const long protocol = request.scheme == "http" ? CURLPROTO_HTTP : CURLPROTO_HTTPS;
    if (setopt(h, CURLOPT_PROTOCOLS, protocol) != CURLE_OK || setopt(h, CURLOPT_REDIR_PROTOCOLS, protocol) != CURLE_OK)
        return std::nullopt;
#endif
    setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    setopt(h, CURLOPT_USERAGENT, request.userAgent.c_str());
    BoundedBody body{{}, request.maxBodyBytes};
    setopt(h, CURLOPT_WRITEFUNCTION, &appendToBody);
    setopt(h, CURLOPT_WRITEDATA, &body);

    if (lib->easyPerform(h) != CURLE_OK) return std::nullopt;
    answer.body = std::move(body.text);
    lib->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

}  // namespace zentok::host

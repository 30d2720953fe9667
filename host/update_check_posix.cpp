#include "update_check.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace zentok::host {
namespace {

void initializeCurlOnce() {
    // curl's global set-up is not safe to race with other curl calls; every
    // use in this program comes through here.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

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
    initializeCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return std::string(unknownVersion);
    CURL* h = curl.get();

    std::string body;
    const std::string scheme = schemeOf(settings.versionFileUrl);
    curl_easy_setopt(h, CURLOPT_URL, settings.versionFileUrl.c_str());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeLimit.count()));
    // Signals cannot interrupt the resolver safely in a threaded server.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
#else
    const long protocol = scheme == "http" ? CURLPROTO_HTTP : CURLPROTO_HTTPS;
    curl_easy_setopt(h, CURLOPT_PROTOCOLS, protocol);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS, protocol);
#endif
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    curl_easy_setopt(h, CURLOPT_USERAGENT, "zentok/1.1");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &appendToString);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);

    if (curl_easy_perform(h) != CURLE_OK) return std::string(unknownVersion);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return std::string(unknownVersion);
    return body;
}

}  // namespace zentok::host

#include "platform/posix/curl_library.h"

#include "platform/log.h"

#include <dlfcn.h>

#include <optional>
#include <string>

namespace zentok::host {
namespace {

// The soname of libcurl's current interface, as Debian's libcurl4 ships it.
constexpr const char* libraryName = "libcurl.so.4";

// Looks up one function; the first that is missing is named in `missing`.
template <typename Function>
void resolve(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr && missing.empty()) missing = name;
}

std::optional<CurlLibrary> openCurl() {
    // Never closed: curl's global state lives as long as the process.
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        logRecord(LogLevel::error, std::string("the update check cannot load libcurl: ") +
                                       (reason != nullptr ? reason : libraryName));
        return std::nullopt;
    }
    CurlLibrary curl{};
    decltype(&::curl_global_init) globalInit = nullptr;
    std::string missing;
    resolve(library, "curl_global_init", globalInit, missing);
    resolve(library, "curl_easy_init", curl.easyInit, missing);
    resolve(library, "curl_easy_setopt", curl.easySetopt, missing);
    resolve(library, "curl_easy_perform", curl.easyPerform, missing);
    resolve(library, "curl_easy_getinfo", curl.easyGetinfo, missing);
    resolve(library, "curl_easy_cleanup", curl.easyCleanup, missing);
    if (!missing.empty()) {
        logRecord(LogLevel::error,
                  std::string("the update check cannot use libcurl: ") + libraryName + " has no " + missing);
        return std::nullopt;
    }
    // curl's global set-up is not safe to race with other curl calls; it
    // runs here, once, before any of them.
    globalInit(CURL_GLOBAL_DEFAULT);
    return curl;
}

}  // namespace

const CurlLibrary* curlLibrary() {
    // A function-local static: initialised once, by the first caller, while
    // any others wait.
    static const std::optional<CurlLibrary> curl = openCurl();
    return curl ? &*curl : nullptr;
}

}  // namespace zentok::host

#pragma once
// libcurl, opened on first use. Linking it would make every start of the
// program map and relocate it and the thirty-odd libraries it pulls in (TLS,
// Kerberos, LDAP, HTTP/2...), which costs `zentok translate` more than a
// short list takes to translate; only the update check needs it.
#include <curl/curl.h>

namespace zentok::host {

// The libcurl functions the update check calls, with the header's own types
// (curl_easy_setopt and curl_easy_getinfo stay variadic).
struct CurlLibrary {
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_perform) easyPerform;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_cleanup) easyCleanup;
};

// libcurl opened and globally set up, once for the process and safe to call
// from any thread; null (after one log record saying why) when the library
// or one of its functions is missing.
const CurlLibrary* curlLibrary();

}  // namespace zentok::host

#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zentok::host {

struct RequestTarget {
    std::string path;   // percent-decoded; may hold any bytes, "/" included
    std::string query;  // as sent, without the "?"; empty when there is none
};

// Splits a request-target into its decoded path and its raw query. Both the
// origin form ("/a/b?q") and the absolute form ("http://host/a/b?q") are
// read; a path that does not start with "/" gets one. A target whose
// percent-escapes are malformed ("%zz", a lone "%") gives nullopt.
std::optional<RequestTarget> parseRequestTarget(std::string_view target);

}  // namespace zentok::host

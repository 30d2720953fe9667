#pragma once
#include <string>
#include <string_view>

namespace zentok::host {

// Percent-encodes one path segment so that it reads back as the same bytes
// and can only be taken as a relative path: "/", "?", "#", ":" and every
// byte outside printable ASCII are escaped.
std::string escapePathSegment(std::string_view segment);

}  // namespace zentok::host

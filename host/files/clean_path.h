#pragma once
#include <string>
#include <string_view>

namespace zentok::host {

// The lexical form of a URL path: "." and ".." segments resolved, repeated
// slashes collapsed, a trailing slash dropped (the root keeps its "/"). The
// result always starts with "/"; ".." at the root stays at the root, so no
// path can name anything above it.
std::string cleanPath(std::string_view path);

// The last segment of a path, ignoring trailing slashes; "/" for a path that
// has none (the root, or an empty path).
std::string_view lastSegment(std::string_view path);

}  // namespace zentok::host

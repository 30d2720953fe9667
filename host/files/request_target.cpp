#include "files/request_target.h"

#include <boost/url/parse.hpp>
#include <boost/url/pct_string_view.hpp>

namespace zentok::host {
namespace {

std::optional<RequestTarget> decodeTarget(std::string_view encodedPath, std::string_view query) {
    auto checked = boost::urls::make_pct_string_view(encodedPath);
    if (checked.has_error()) return std::nullopt;
    std::string path = checked->decode();
    if (!path.starts_with('/')) path.insert(0, 1, '/');
    return RequestTarget{std::move(path), std::string(query)};
}

}  // namespace

std::optional<RequestTarget> parseRequestTarget(std::string_view target) {
    // An origin-form target is a path even when it starts with "//", which a
    // generic URI parser would take for an authority; only the other forms go
    // through the parser.
    if (!target.starts_with('/')) {
        if (auto absolute = boost::urls::parse_absolute_uri(target); absolute.has_value())
            return decodeTarget(absolute->encoded_path(), absolute->encoded_query());
    }
    std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return decodeTarget(target, {});
    return decodeTarget(target.substr(0, mark), target.substr(mark + 1));
}

}  // namespace zentok::host

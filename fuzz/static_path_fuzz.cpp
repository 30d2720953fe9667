// The file service on any request target and any Range header (input: the
// target, then optionally a line feed and the Range value), up to the sizes
// the server lets through. Whatever the path, the answer names nothing outside the tree, redirects only to
// relative locations, and a file answer carries that file's own bytes.
#include <cstddef>
#include <cstdint>

#include "files/clean_path.h"
#include "files/file_service.h"
#include "files/request_target.h"
#include "files/static_files.h"
#include "fuzz_check.h"
#include "http/request_limits.h"
#include "http_bytes.h"

namespace {

using namespace zentok::fuzz;
using zentok::host::TreeEntry;

// What the server's parser lets into a target or a header value.
bool fitsInARequest(std::string_view s, bool headerValue) {
    for (unsigned char c : s)
        if ((c <= 0x20 && !(headerValue && (c == ' ' || c == '\t'))) || c == 0x7F) return false;
    return true;
}

void checkCleanPath(std::string_view path) {
    const std::string clean = zentok::host::cleanPath(path);
    FUZZ_CHECK(clean.starts_with('/'), "a clean path starts at the root");
    FUZZ_CHECK(clean == "/" || !clean.ends_with('/'), "no trailing slash but the root's");
    FUZZ_CHECK(clean.find("//") == std::string::npos, "no empty segment");
    const std::string marked = clean + "/";
    FUZZ_CHECK(marked.find("/./") == std::string::npos && marked.find("/../") == std::string::npos,
               "no dot segment survives");
    FUZZ_CHECK(zentok::host::cleanPath(clean) == clean, "cleaning a clean path changes nothing");
}

// The first and last byte numbers of a "bytes first-last/size" Content-Range.
bool readContentRange(std::string_view value, std::uint64_t& first, std::uint64_t& last) {
    return std::sscanf(std::string(value).c_str(), "bytes %lu-%lu/", &first, &last) == 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view target = input.substr(0, newline);
    const std::optional<std::string_view> range =
        newline == std::string_view::npos ? std::nullopt : std::optional(input.substr(newline + 1));
    if (target.empty() || !fitsInARequest(target, false) || (range && !fitsInARequest(*range, true))) return 0;
    // Longer targets are refused (414) before any handler sees them; a
    // Range value takes what room the header leaves.
    if (target.size() > zentok::host::targetLimit || (range && range->size() > zentok::host::headerLimit)) return 0;

    const auto parsed = zentok::host::parseRequestTarget(target);
    if (parsed) checkCleanPath(parsed->path);

    Request req{http::verb::get, target, 11};
    if (range) req.set(http::field::range, *range);
    const auto res = parseResponse(serialize(zentok::host::serveFromTree(zentok::host::staticRoot(), req)));
    FUZZ_CHECK(res.has_value(), "the answer is well-formed HTTP");
    const int status = res->result_int();
    FUZZ_CHECK(status == 200 || status == 206 || status == 301 || status == 400 || status == 404 || status == 416,
               "only the file service's own statuses");
    FUZZ_CHECK((status == 400) == !parsed, "400 exactly for a malformed target");

    if (status == 301) {
        const std::string_view location = (*res)[http::field::location];
        const std::string_view path = location.substr(0, location.find('?'));
        FUZZ_CHECK(!path.empty() && path[0] != '/' && path[0] != '\\', "redirects are relative to the request");
        FUZZ_CHECK(path.substr(0, path.find('/')).find(':') == std::string_view::npos, "a redirect names no scheme");
    }
    if (status != 200 && status != 206) return 0;
    if ((*res)[http::field::content_type].starts_with("multipart/")) return 0;

    const std::string clean = zentok::host::cleanPath(parsed->path);
    TreeEntry entry = zentok::host::staticRoot().find(clean);
    FUZZ_CHECK(entry.kind != TreeEntry::Kind::missing, "an answer with content names an entry of the tree");
    if (entry.kind == TreeEntry::Kind::folder) {
        const TreeEntry index = zentok::host::staticRoot().find(clean == "/" ? "/index.html" : clean + "/index.html");
        if (index.kind != TreeEntry::Kind::file) return 0;  // a folder listing
        entry = index;
    }
    std::uint64_t first = 0, last = entry.data.size() - 1;
    if (status == 206)
        FUZZ_CHECK(readContentRange((*res)[http::field::content_range], first, last) && first <= last &&
                       last < entry.data.size(),
                   "a part lies inside the file");
    FUZZ_CHECK(res->body() == entry.data.substr(first, last - first + 1), "the file's own bytes");
    return 0;
}

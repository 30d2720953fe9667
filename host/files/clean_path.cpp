/*
 * Cleans URL paths as text alone, without looking up any file. The kept segments form a stack from
 * which ".." takes the last, so "/a/./b//../c/" becomes "/a/c".
 */
#include "files/clean_path.h"

#include <vector>

namespace zentok::host {

std::string cleanPath(std::string_view path) {
    std::vector<std::string_view> kept;
    std::size_t start = 0;
    // At start == size the segment is empty and skipped; the next start lies past the end and
    // stops the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (!segment.empty() && segment != ".") {
            kept.push_back(segment);
        }
        start = end + 1;
    }
    if (kept.empty()) return "/";
    std::string cleaned;
    for (std::string_view segment : kept) {
        cleaned += '/';
        cleaned += segment;
    }
    return cleaned;
}

std::string_view lastSegment(std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    // The result is otherwise a view into the caller's text.
    if (path.empty()) return "/";
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace zentok::host

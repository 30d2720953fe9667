#pragma once
// The small text rules of HTTP header fields: tokens compare without regard
// to ASCII case, values are trimmed of spaces and tabs, and many fields are
// comma-separated lists.
#include <string_view>

namespace zentok::host {

constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

constexpr std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whether a Content-Type names the media type `type`, in any letter case,
// with or without parameters ("; charset=UTF-8").
constexpr bool hasMediaType(std::string_view contentType, std::string_view type) {
    return equalsIgnoringCase(trimmed(contentType.substr(0, contentType.find(';'))), type);
}

// Calls `visit` with each trimmed item of a comma-separated list, empty ones
// included, until it returns true; true when it did.
template <class Visit>
constexpr bool anyListItem(std::string_view list, Visit&& visit) {
    for (;;) {
        const std::size_t comma = list.find(',');
        if (visit(trimmed(list.substr(0, comma)))) return true;
        if (comma == std::string_view::npos) return false;
        list.remove_prefix(comma + 1);
    }
}

}  // namespace zentok::host

/*
 * Builds the listing page as one string, escaping each name twice over: percent-encoded for the
 * link, HTML-escaped for the visible text.
 */
#include "files/folder_listing.h"

#include "files/url_escape.h"

namespace zentok::host {
namespace {

// Works in a single pass over the input, so the "&" of an entity it has just written is not
// escaped again.
std::string escapeHtml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string folderListingPage(std::string_view folderPath, const std::vector<ListedEntry>& entries) {
    std::string title = escapeHtml(folderPath);
    if (!folderPath.ends_with('/')) title += '/';
    std::string page =
        "<!DOCTYPE html>\n"
        "<html>\n"
        "<head><meta charset=\"utf-8\"><title>" + title + "</title></head>\n"
        "<body>\n"
        "<ul>\n";
    for (const ListedEntry& entry : entries) {
        std::string slash = entry.isFolder ? "/" : "";
        // The slash is added after escaping, which would turn it into "%2F". A double quote in a
        // name becomes "%22" and cannot end the attribute.
        page += "<li><a href=\"" + escapePathSegment(entry.name) + slash + "\">" + escapeHtml(entry.name) + slash +
                "</a></li>\n";
    }
    page += "</ul>\n</body>\n</html>\n";
    return page;
}

}  // namespace zentok::host

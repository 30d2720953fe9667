/*
 * Picks a content type from a file's name, and from its leading bytes when the extension is not in
 * the table. Sniffing goes from the most specific evidence to the least: fixed signatures, then an
 * HTML opening, then the absence of binary bytes. The returned views refer to constant text, so
 * they outlive the arguments.
 */
#include "files/content_type.h"

#include "http/field_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace zentok::host {
namespace {

using namespace std::string_view_literals;

// Keys are lower case with their dot, as the lookup compares them with a lowered extension.
constexpr std::array byExtension{
    std::pair{".html"sv, "text/html; charset=utf-8"sv},
    std::pair{".js"sv, "text/javascript; charset=utf-8"sv},
    std::pair{".css"sv, "text/css; charset=utf-8"sv},
    std::pair{".png"sv, "image/png"sv},
    std::pair{".jpg"sv, "image/jpeg"sv},
    std::pair{".pdf"sv, "application/pdf"sv},
    std::pair{".ico"sv, "image/x-icon"sv},
    std::pair{".txt"sv, "text/plain; charset=utf-8"sv},
};

constexpr std::string_view html = "text/html; charset=utf-8";
constexpr std::string_view text = "text/plain; charset=utf-8";

// Signatures that must open the file, byte for byte.
constexpr std::array bySignature{
    std::pair{"%PDF-"sv, "application/pdf"sv},
    std::pair{"\x89PNG\r\n\x1A\n"sv, "image/png"sv},
    std::pair{"\xFF\xD8\xFF"sv, "image/jpeg"sv},
    std::pair{"GIF87a"sv, "image/gif"sv},
    std::pair{"GIF89a"sv, "image/gif"sv},
    std::pair{"\x00\x00\x01\x00"sv, "image/x-icon"sv},
    std::pair{"BM"sv, "image/bmp"sv},
    std::pair{"PK\x03\x04"sv, "application/zip"sv},
    std::pair{"\x1F\x8B\x08"sv, "application/x-gzip"sv},
    std::pair{"wOFF"sv, "font/woff"sv},
    std::pair{"wOF2"sv, "font/woff2"sv},
    std::pair{"\xEF\xBB\xBF"sv, text},
    std::pair{"\xFE\xFF"sv, "text/plain; charset=utf-16be"sv},
    std::pair{"\xFF\xFE"sv, "text/plain; charset=utf-16le"sv},
};

// Markup openings that make a text HTML when followed by a space or ">".
constexpr std::array htmlOpenings{
    "<!DOCTYPE HTML"sv, "<HTML"sv, "<HEAD"sv, "<SCRIPT"sv, "<IFRAME"sv, "<H1"sv, "<DIV"sv,
    "<FONT"sv, "<TABLE"sv, "<A"sv, "<STYLE"sv, "<TITLE"sv, "<B"sv, "<BODY"sv, "<BR"sv, "<P"sv,
    "<!--"sv,
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool startsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

bool looksLikeHtml(std::string_view head) {
    std::size_t start = 0;
    while (start < head.size() && isSpace(head[start])) ++start;
    head.remove_prefix(start);
    for (std::string_view opening : htmlOpenings) {
        // The strict size test guarantees that a byte follows the opening. That byte keeps "<B"
        // from matching "<BLOCK" and also means a file that ends right after "<HTML" is not taken
        // for HTML.
        if (startsWithIgnoringCase(head, opening) && head.size() > opening.size()) {
            char next = head[opening.size()];
            if (next == ' ' || next == '>') return true;
        }
    }
    return false;
}

bool isBinaryByte(unsigned char c) {
    // Tab, line feed, form feed, carriage return and escape (0x1B) count as text, and so do bytes
    // from 0x7F up, so UTF-8 letters don't make a file binary.
    return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1A) || (c >= 0x1C && c <= 0x1F);
}

std::string lowerCase(std::string_view s) {
    std::string lower(s);
    for (char& c : lower) c = lowerAscii(c);
    return lower;
}

}  // namespace

std::string_view sniffContentType(std::string_view data) {
    std::string_view head = data.substr(0, 512);
    // Signatures go first because some, such as "%PDF-" and "GIF89a", are printable and could
    // otherwise pass as plain text.
    for (auto [signature, type] : bySignature)
        if (head.starts_with(signature)) return type;
    if (looksLikeHtml(head)) return html;
    // Empty data has no binary byte and so is plain text.
    if (std::none_of(head.begin(), head.end(), [](char c) { return isBinaryByte(static_cast<unsigned char>(c)); }))
        return text;
    return "application/octet-stream";
}

std::string_view contentTypeFor(std::string_view fileName, std::string_view data) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    // Cutting the folders off first keeps a dot in "v1.2/readme" from starting an extension.
    std::string_view base = fileName.substr(fileName.rfind('/') + 1);
    if (std::size_t dot = base.rfind('.'); dot != std::string_view::npos) {
        // Only the last dot counts: "a.min.JS" gives ".js".
        std::string extension = lowerCase(base.substr(dot));
        for (auto [known, type] : byExtension)
            if (extension == known) return type;
    }
    return sniffContentType(data);
}

}  // namespace zentok::host

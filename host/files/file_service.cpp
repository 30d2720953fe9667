#include "files/file_service.h"

#include <random>
#include <string>

#include <boost/beast/http/empty_body.hpp>

#include "files/byte_ranges.h"
#include "files/clean_path.h"
#include "files/content_type.h"
#include "files/folder_listing.h"
#include "files/pieces_body.h"
#include "files/request_target.h"
#include "files/url_escape.h"

namespace zentok::host {
namespace {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;

constexpr std::string_view plainText = "text/plain; charset=utf-8";

// No other site may show the page in a frame of its own: a framed page
// would feed the watchdog for a page the user never opened, and could be
// clicked through a disguise. Every answer carries it, for every path may
// be shown in a frame.
template <class Body>
void forbidFraming(http::response<Body>& res) {
    res.set("Content-Security-Policy", "frame-ancestors 'none'");
    res.set(http::field::x_frame_options, "DENY");
}

template <class Body>
http::message_generator finish(http::response<Body>&& res, const Request& req) {
    forbidFraming(res);
    res.keep_alive(req.keep_alive());
    res.prepare_payload();
    return http::message_generator(std::move(res));
}

http::message_generator textAnswer(const Request& req, http::status status, std::string text,
                                   std::string_view contentType = plainText) {
    http::response<http::string_body> res{status, req.version()};
    res.set(http::field::content_type, contentType);
    res.body() = std::move(text);
    return finish(std::move(res), req);
}

// The location is relative to the request's own path, so the answer holds
// whatever prefix the page was reached under; the query goes along.
http::message_generator redirect(const Request& req, std::string location, std::string_view query) {
    if (!query.empty()) (location += '?') += query;
    http::response<http::empty_body> res{http::status::moved_permanently, req.version()};
    res.set(http::field::location, location);
    return finish(std::move(res), req);
}

std::string contentRange(std::uint64_t first, std::uint64_t length, std::uint64_t size) {
    return "bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) + "/" +
           std::to_string(size);
}

std::string multipartBoundary() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char hex[] = "0123456789abcdef";
    std::string boundary;
    for (int i = 0; i < 32; ++i) boundary += hex[random() % 16];
    return boundary;
}

http::message_generator fileAnswer(const Request& req, std::string_view name, std::string_view data) {
    const std::string_view type = contentTypeFor(name, data);
    RangeSelection selection;
    // Embedded files have no validator (no ETag, no modification time), so an
    // If-Range can never match: the whole file is the right answer then.
    if (auto range = req.find(http::field::range); range != req.end() && req.find(http::field::if_range) == req.end())
        selection = selectByteRanges(range->value(), data.size());

    if (selection.kind == RangeSelection::Kind::unsatisfiable) {
        http::response<http::string_body> res{http::status::range_not_satisfiable, req.version()};
        res.set(http::field::content_type, plainText);
        res.set(http::field::content_range, "bytes */" + std::to_string(data.size()));
        res.body() = "416 requested range not satisfiable\n";
        return finish(std::move(res), req);
    }

    http::response<PiecesBody> res{http::status::ok, req.version()};
    res.set(http::field::accept_ranges, "bytes");
    if (selection.kind == RangeSelection::Kind::whole) {
        res.set(http::field::content_type, type);
        res.body().emplace_back(data);
    } else if (selection.parts.size() == 1) {
        const ByteRange& part = selection.parts.front();
        res.result(http::status::partial_content);
        res.set(http::field::content_type, type);
        res.set(http::field::content_range, contentRange(part.first, part.length, data.size()));
        res.body().emplace_back(data.substr(part.first, part.length));
    } else {
        const std::string boundary = multipartBoundary();
        PiecesBody::value_type pieces;
        for (const ByteRange& part : selection.parts) {
            pieces.emplace_back("--" + boundary + "\r\nContent-Type: " + std::string(type) +
                                "\r\nContent-Range: " + contentRange(part.first, part.length, data.size()) + "\r\n\r\n");
            pieces.emplace_back(data.substr(part.first, part.length));
            pieces.emplace_back(std::string("\r\n"));
        }
        pieces.emplace_back("--" + boundary + "--\r\n");
        // Each part's own headers count: many tiny ranges must not make an
        // answer larger than the file itself, which is then sent instead.
        if (PiecesBody::size(pieces) > data.size()) {
            res.set(http::field::content_type, type);
            res.body().emplace_back(data);
        } else {
            res.result(http::status::partial_content);
            res.set(http::field::content_type, "multipart/byteranges; boundary=" + boundary);
            res.body() = std::move(pieces);
        }
    }
    return finish(std::move(res), req);
}

}  // namespace

http::message_generator serveFromTree(const FileTree& tree, const Request& req) {
    auto target = parseRequestTarget(req.target());
    if (!target) return textAnswer(req, http::status::bad_request, "400 bad request: malformed URL escape\n");
    const std::string& path = target->path;
    const std::string clean = cleanPath(path);

    // One address per page: an index page is reached at its folder's path.
    // Sent only where that folder exists; anywhere else a redirect would just
    // lead to a 404, which is answered at once.
    constexpr std::string_view indexPage = "/index.html";
    if (path.ends_with(indexPage)) {
        std::string folder = clean.substr(0, clean.size() - indexPage.size());
        if (tree.find(folder.empty() ? "/" : folder).kind == TreeEntry::Kind::folder)
            return redirect(req, "./", target->query);
    }

    const TreeEntry entry = tree.find(clean);
    if (entry.kind == TreeEntry::Kind::missing)
        return textAnswer(req, http::status::not_found, "404 page not found\n");

    const bool endsWithSlash = path.ends_with('/');
    if (entry.kind == TreeEntry::Kind::folder && !endsWithSlash)
        return redirect(req, escapePathSegment(lastSegment(path)) + "/", target->query);
    if (entry.kind == TreeEntry::Kind::file && endsWithSlash)
        return redirect(req, "../" + escapePathSegment(lastSegment(path)), target->query);

    if (entry.kind == TreeEntry::Kind::file) return fileAnswer(req, clean, entry.data);

    const std::string indexPath = clean == "/" ? "/index.html" : clean + "/index.html";
    if (const TreeEntry index = tree.find(indexPath); index.kind == TreeEntry::Kind::file)
        return fileAnswer(req, indexPath, index.data);
    return textAnswer(req, http::status::ok, folderListingPage(clean, tree.list(clean)), "text/html; charset=utf-8");
}

}  // namespace zentok::host

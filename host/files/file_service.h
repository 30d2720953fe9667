#pragma once
#include <boost/beast/http/message_generator.hpp>
#include <boost/beast/http/string_body.hpp>

#include "files/file_tree.h"

namespace zentok::host {

// Answers a GET from a file tree: clean path, redirects to the canonical
// form of folders, files and index pages, folder listings, index pages,
// 404 "404 page not found", content types and byte ranges. File bytes go out
// straight from the tree, never copied.
boost::beast::http::message_generator serveFromTree(
    const FileTree& tree, const boost::beast::http::request<boost::beast::http::string_body>& req);

}  // namespace zentok::host

#pragma once
#include <boost/beast/http/message_generator.hpp>
#include <boost/beast/http/string_body.hpp>

namespace zentok::host {

// The catch-all GET route: answers from the embedded `static` tree.
boost::beast::http::message_generator serveStaticFile(
    const boost::beast::http::request<boost::beast::http::string_body>& req);

}  // namespace zentok::host

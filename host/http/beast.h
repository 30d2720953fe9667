#pragma once
// The Beast names every part of the server shares.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "platform/net.h"

namespace zentok::host {

namespace beast = boost::beast;
namespace http = beast::http;

using HttpRequest = http::request<http::string_body>;

}  // namespace zentok::host

#include "static_files.h"

#include "file_service.h"
#include "static_tree.h"

namespace zentok::host {

boost::beast::http::message_generator serveStaticFile(
    const boost::beast::http::request<boost::beast::http::string_body>& req) {
    return serveFromTree(staticRoot(), req);
}

}  // namespace zentok::host

/*
 * Makes the handler for static files: with the files built in it serves them, otherwise it answers
 * 404 in plain text.
 */
#include "static_fallback.h"

#if ZENTOK_HAVE_STATIC_FILES
#include "files/static_files.h"
#endif

namespace zentok::host {

Handler staticFileHandler() {
#if ZENTOK_HAVE_STATIC_FILES
    return answering([](const HttpRequest& req) { return serveStaticFile(req); });
#else
    // Built without the file tree: every file is missing.
    return answering([](const HttpRequest& req) -> http::message_generator {
        http::response<http::string_body> res{http::status::not_found, req.version()};
        res.set(http::field::content_type, "text/plain; charset=utf-8");
        res.keep_alive(req.keep_alive());
        res.body() = "404 page not found\n";
        // Sets Content-Length from the body, so it has to follow the line that fills it.
        res.prepare_payload();
        return res;
    });
#endif
}

}  // namespace zentok::host

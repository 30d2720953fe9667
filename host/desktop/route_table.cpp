/*
 * Binds request paths to handlers on a fresh router: the API answers are POST routes, the page's
 * websocket is a GET route, and the static file handler is the GET fallback. The watchdog pointer
 * is moved into the websocket handler, which shares it with each page session.
 */
#include "desktop/route_table.h"

#include "api/api_routes.h"
#include "api/name_index_routes.h"
#include "desktop/page_socket.h"
#include "files/static_files.h"

namespace zentok::host {

std::shared_ptr<Router> makeRouter(const UpdateCheckSettings& updateCheck, std::shared_ptr<Watchdog> watchdog) {
    auto router = std::make_shared<Router>();
    router->add(http::verb::post, "/translate", answering(&translateAnswer));
    router->add(http::verb::post, "/translate-all", answering(&translateAllAnswer));
    router->add(http::verb::post, "/explain", answering(&explainAnswer));
    router->add(http::verb::post, "/version", answering(&versionAnswer));
    router->add(http::verb::post, "/latest", latestHandler(updateCheck));
    // Unlike the other routes here, this one passes a body limit of its own.
    router->add(http::verb::post, "/name-index", answering(&nameIndexAnswer), nameIndexBodyLimit);
    router->add(http::verb::post, "/check-forms", answering(&checkFormsAnswer));
    router->add(http::verb::get, "/feeddog", pageSocketHandler(std::move(watchdog)));
    router->setGetFallback(staticFileHandler());
    return router;
}

}  // namespace zentok::host

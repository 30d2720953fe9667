#pragma once
// GET /feeddog: the page's websocket. Every message that begins on it tells
// the watchdog a page is there; the end of a connection that has spoken tells
// it the page is gone.
#include <memory>

#include "desktop/watchdog.h"
#include "http/router.h"

namespace zentok::host {

// Page sockets share the watchdog, so it lives as long as the last one.
Handler pageSocketHandler(std::shared_ptr<Watchdog> watchdog);

}  // namespace zentok::host

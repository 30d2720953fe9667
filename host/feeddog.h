#pragma once
// GET /feeddog: the page's websocket. A live connection, and every message
// that begins on it, tells the watchdog a page is there; the end of the
// connection tells it the page is gone.
#include "router.h"
#include "watchdog.h"

namespace zentok::host {

Handler feeddogHandler(Watchdog& watchdog);

}  // namespace zentok::host

#pragma once
// Serving one connection: read a request, route it through the recovery
// layer, write the answer, and again while the client keeps the connection,
// each step within the connection's limits.
#include "beast.h"
#include "request_limits.h"
#include "router.h"

namespace zentok::host {

void serveConnection(tcp::socket socket, const Router& router, const ConnectionLimits& limits);

}  // namespace zentok::host

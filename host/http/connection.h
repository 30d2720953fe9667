#pragma once
// Serving one connection: read a request, route it through the recovery
// layer, write the answer, and again while the client keeps the connection,
// each step within the connection's limits. Every step is asynchronous, on
// the connection's own strand, so a connection costs no thread however long
// its client takes. The steps themselves are written for any stream
// (connection_session.h).
#include <memory>

#include "http/answer_budget.h"
#include "http/beast.h"
#include "http/connection_slots.h"
#include "http/request_limits.h"
#include "http/router.h"

namespace zentok::host {

// What every connection of one server shares: `longWork` runs the work of
// large requests, apart from the threads that serve connections.
struct ServingContext {
    std::shared_ptr<const Router> router;
    ConnectionLimits limits;
    std::shared_ptr<AnswerBudget> answerBudget;
    asio::any_io_executor longWork;
};

// Starts serving `socket`, whose executor must be a strand of its own; the
// connection keeps itself alive until it ends, and holds `slot` till then.
void serveConnection(tcp::socket socket, std::shared_ptr<const ServingContext> context,
                     std::shared_ptr<ConnectionSlot> slot);

}  // namespace zentok::host

#pragma once
// The layer in front of every handler: a handler that throws is answered 500
// and logged with a stack trace, and the server goes on serving.
#include <functional>

#include "http/handler.h"

namespace zentok::host {

HandlerResult withRecovery(const HttpRequest& req, Connection& connection,
                           const std::function<HandlerResult()>& handler);

// The text of the exception being handled; call only inside a catch block.
std::string currentExceptionText();

}  // namespace zentok::host

/*
 * Runs a handler and turns whatever it throws into a log entry and a 500 answer. Only the
 * handler's own run is covered: work it returns as an AnswerWork is called after the try block has
 * ended.
 */
#include "http/recovery.h"

#include <exception>
#include <string>

#include "http/json_response.h"
#include "platform/log.h"
#include "platform/stack_trace.h"

namespace zentok::host {

std::string currentExceptionText() {
    try {
        // Rethrows the exception in flight to sort it by type; with none in flight this ends the
        // program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (const std::string& s) {
        return s;
    } catch (const char* s) {
        return s ? s : "(null)";
    } catch (...) {
        return "unknown exception";
    }
}

HandlerResult withRecovery(const HttpRequest& req, Connection& connection,
                           const std::function<HandlerResult()>& handler) {
    try {
        return handler();
    } catch (...) {
        logVerbatim("[PANIC RECOVER] " + currentExceptionText() + " " + stackTrace(4096) + "\n");
        // A handler that took the connection over has begun its own answer.
        if (connection.takenOver()) return std::nullopt;
        return errorAnswer(req, http::status::internal_server_error);
    }
}

}  // namespace zentok::host

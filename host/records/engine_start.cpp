/*
 * Turns an exception from the engine's initialization into its message, and a normal return into
 * no value.
 */
#include "engine_start.h"

#include <exception>

#include "zentok/translate.h"

namespace zentok::host {

std::optional<std::string> engineStartFailure() {
    try {
        zentok::InitializeEngine();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

}  // namespace zentok::host

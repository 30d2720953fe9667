#pragma once
// Building the engine's tables before anything is served or translated, the
// same way for every program and for the browser-only module.
#include <optional>
#include <string>

namespace zentok::host {

// Nothing when the engine is ready; else why it cannot start (a malformed
// built-in table).
std::optional<std::string> engineStartFailure();

}  // namespace zentok::host

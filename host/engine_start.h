#pragma once

namespace zentok::host {

// Builds the engine's tables before anything is served. A malformed built-in
// table is reported on standard error and gives false.
bool startEngine();

}  // namespace zentok::host

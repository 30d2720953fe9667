#pragma once
// What every command of the program checks before it serves or translates:
// a fault in the built-in data stops it here, said on standard error.

namespace zentok::host {

// The engine's tables; false (after saying why) when they cannot be built.
bool startEngine();

// The engine and the embedded files, for the commands that serve the page.
bool startEngineAndFiles();

}  // namespace zentok::host

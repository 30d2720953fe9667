#pragma once
// What the process needs from its platform before any command runs.
#include <string>
#include <vector>

namespace zentok::host {

// Sets up the standard streams and signals so that every command behaves the
// same on each platform: output bytes are written exactly as produced (no
// line-end translation, UTF-8 on a console), and a reader or peer that has
// gone is an error to handle, not a reason to die.
void prepareProcess();

// The command-line arguments as UTF-8, whatever the system's own encoding.
std::vector<std::string> utf8Arguments(int argc, char** argv);

}  // namespace zentok::host

#pragma once
// Short answers written to standard output at once (the version, the usage
// texts, the server's address), and the one way every command says that
// standard output could not be written.
#include <string_view>

namespace zentok::host {

// `command` names the program in the message: "zentok", "zentok translate".
void reportOutputFailure(std::string_view command, std::string_view why);

// Writes `text` to standard output. Returns 0, or reports the failure and
// returns 1.
int writeOutput(std::string_view command, std::string_view text);

}  // namespace zentok::host

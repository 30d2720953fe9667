#include "cli/standard_output.h"

#include <string>

#include "platform/standard_streams.h"

namespace zentok::host {

void reportOutputFailure(std::string_view command, std::string_view why) {
    std::string message(command);
    message += ": cannot write standard output: ";
    message += why;
    message += "\n";
    // Standard error is the last place to say anything; if it fails too,
    // the exit status still tells.
    standard_streams::write(standard_streams::Stream::error, message);
}

int writeOutput(std::string_view command, std::string_view text) {
    const standard_streams::Transfer written = standard_streams::write(standard_streams::Stream::output, text);
    if (written.ok()) return 0;
    reportOutputFailure(command, written.failure);
    return 1;
}

}  // namespace zentok::host

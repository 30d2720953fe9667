#include "process_setup.h"

#include <csignal>

namespace zentok::host {

void prepareProcess() { std::signal(SIGPIPE, SIG_IGN); }

std::vector<std::string> utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace zentok::host

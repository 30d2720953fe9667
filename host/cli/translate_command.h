#pragma once
// `zentok translate [--json] [WORD...]`: the engine on the command line.

namespace zentok::host {
// argv[0] is "translate". Returns the process exit status.
int runTranslateCommand(int argc, char** argv);
}  // namespace zentok::host

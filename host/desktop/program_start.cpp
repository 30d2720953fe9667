#include "program_start.h"

#include <iostream>

#include "engine_start.h"
#include "static_files.h"

namespace zentok::host {

bool startEngine() {
    const auto failure = engineStartFailure();
    if (failure) std::cerr << "zentok: " << *failure << "\n";
    return !failure;
}

bool startEngineAndFiles() { return startEngine() && openStaticFiles(); }

}  // namespace zentok::host

/*
 * Runs the start-up checks in order: when the engine fails, its reason is printed and the static
 * files are not opened.
 */
#include "desktop/program_start.h"

#include <iostream>

#include "files/static_files.h"
#include "zentok/translate.h"

namespace zentok::host {

bool startEngine() {
    const auto failure = zentok::InitializeEngine();
    if (failure) std::cerr << "zentok: " << *failure << "\n";
    return !failure;
}

bool startEngineAndFiles() { return startEngine() && openStaticFiles(); }

}  // namespace zentok::host

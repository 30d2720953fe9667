/*
 * Tries the static tree once ahead of serving, and makes the handler that answers with its files.
 */
#include "static_route.h"

#include <iostream>
#include <stdexcept>

#include "files/static_files.h"
#include "files/static_tree.h"

namespace zentok::host {

bool openStaticFiles() {
    try {
        // Called only to bring out a failure; the result is dropped.
        staticRoot();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "zentok: " << e.what() << "\n";
        return false;
    }
}

Handler staticFileHandler() {
    return answering([](const HttpRequest& req) { return serveStaticFile(req); });
}

}  // namespace zentok::host

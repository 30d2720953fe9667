/*
 * Opens the embedded "static" folder once, on first use, and answers requests from that shared
 * tree.
 */
#include "files/static_files.h"

#include <iostream>
#include <stdexcept>

#include "files/file_service.h"

namespace zentok::host {

const FileTree& staticRoot() {
    // A throw here leaves the static uninitialised, so the next call tries again.
    static const FileTree root = [] {
        auto opened = FileTree::open(staticFiles(), "static");
        if (!opened) throw std::runtime_error("the embedded file tree has no folder \"static\"");
        return std::move(*opened);
    }();
    return root;
}

// Called before serving, this reports a missing folder as false, not as an exception during a
// request.
bool openStaticFiles() {
    try {
        staticRoot();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "zentok: " << e.what() << "\n";
        return false;
    }
}

http::message_generator serveStaticFile(const HttpRequest& req) { return serveFromTree(staticRoot(), req); }

Handler staticFileHandler() { return answering(&serveStaticFile); }

}  // namespace zentok::host

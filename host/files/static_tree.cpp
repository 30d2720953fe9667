/*
 * Gives access to one shared tree over the embedded "static" folder, opened on the first call and
 * then reused.
 */
#include "static_tree.h"

#include <stdexcept>

namespace zentok::host {

const FileTree& staticRoot() {
    static const FileTree root = [] {
        auto opened = FileTree::open(staticFiles(), "static");
        if (!opened) throw std::runtime_error("the embedded file tree has no folder \"static\"");
        return std::move(*opened);
    }();
    return root;
}

}  // namespace zentok::host

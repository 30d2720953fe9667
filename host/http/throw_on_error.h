#pragma once
// Beast's synchronous stream concepts want each operation in two forms: one
// that reports through an error_code and one that throws. The throwing form
// is always the same wrapper around the other.
#include <cstddef>

#include "beast.h"

namespace zentok::host {

template <class Operation>
std::size_t throwOnError(Operation operation) {
    beast::error_code ec;
    const std::size_t n = operation(ec);
    if (ec) throw beast::system_error(ec);
    return n;
}

}  // namespace zentok::host

#pragma once
// An editor's name index checked as `zentok translate --csv` checks it, by
// the same library (host/name_index/), as one Python dict.
#include <string_view>

#include <pybind11/pybind11.h>

namespace zentok::python {

// `bytes` is the whole file. A file that cannot be read gives the record of
// its problem ({"Problem", "Row", "Byte"}), as the page's route does. Needs
// the GIL; releases it while the engine works.
pybind11::object checkIndex(std::string_view bytes);

}  // namespace zentok::python

#pragma once
// The records the programs write, as the Python values a notebook reads:
// objects become dicts with their members in the same order, so that
// serialising one gives back the record as the command line writes it.
#include <boost/json/value.hpp>
#include <pybind11/pybind11.h>

namespace zentok::python {

// Needs the GIL.
pybind11::object pythonValue(const boost::json::value& v);

}  // namespace zentok::python

#pragma once
// The records the programs write, as the Python values a notebook reads:
// objects become dicts with their members in the same order, so that
// serialising one gives back the record as the command line writes it.
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <pybind11/pybind11.h>

namespace zentok::python {

// Needs the GIL.
pybind11::object pythonValue(const boost::json::value& v);
// A record as it is made, without the copy that a json::value of it would be.
pybind11::object pythonValue(const boost::json::object& o);

}  // namespace zentok::python

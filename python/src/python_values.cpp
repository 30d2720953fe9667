#include "python_values.h"

#include <string>
#include <unordered_map>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

namespace zentok::python {
namespace {

namespace json = boost::json;
namespace py = pybind11;

py::str pythonString(json::string_view s) { return py::str(s.data(), s.size()); }

// The member names of the records are a few fixed words: each is made once
// and shared by every dict, which saves a string per member of every record
// of a long list. The references are kept for the process's life, so none is
// released after the interpreter has ended.
py::object memberName(json::string_view key) {
    static auto* names = new std::unordered_map<std::string, PyObject*>;
    auto [it, added] = names->try_emplace(std::string(key), nullptr);
    if (added) it->second = pythonString(key).release().ptr();
    return py::reinterpret_borrow<py::object>(it->second);
}

}  // namespace

py::object pythonValue(const json::value& v) {
    switch (v.kind()) {
    case json::kind::null: return py::none();
    case json::kind::bool_: return py::bool_(v.get_bool());
    case json::kind::int64: return py::int_(v.get_int64());
    case json::kind::uint64: return py::int_(v.get_uint64());
    case json::kind::double_: return py::float_(v.get_double());
    case json::kind::string: return pythonString(v.get_string());
    case json::kind::array: {
        const json::array& a = v.get_array();
        py::list list(a.size());
        for (std::size_t i = 0; i < a.size(); ++i) list[i] = pythonValue(a[i]);
        return std::move(list);
    }
    case json::kind::object: {
        py::dict dict;
        for (const auto& member : v.get_object()) dict[memberName(member.key())] = pythonValue(member.value());
        return std::move(dict);
    }
    }
    return py::none();
}

}  // namespace zentok::python

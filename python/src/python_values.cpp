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

// Written on the C API: a long list makes several of these a record, and
// pybind11's wrappers around each call cost a fifth of the conversion.
// Each function answers a new reference, or null with the Python error set.

PyObject* newString(json::string_view s) { return PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), nullptr); }

// The member names of the records are a few fixed words: each is made once
// and shared by every dict, which saves a string per member of every record
// of a long list. The references are kept for the process's life, so none is
// released after the interpreter has ended.
PyObject* memberName(json::string_view key) {
    static auto* names = new std::unordered_map<std::string, PyObject*>;
    auto [it, added] = names->try_emplace(std::string(key), nullptr);
    if (added) {
        it->second = newString(key);
        if (!it->second) {
            names->erase(it);
            return nullptr;
        }
    }
    Py_INCREF(it->second);
    return it->second;
}

PyObject* newValue(const json::value& v);

PyObject* newList(const json::array& a) {
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(a.size()));
    if (!list) return nullptr;
    for (std::size_t i = 0; i < a.size(); ++i) {
        PyObject* item = newValue(a[i]);
        if (!item) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);  // takes the reference
    }
    return list;
}

PyObject* newDict(const json::object& o) {
    PyObject* dict = PyDict_New();
    if (!dict) return nullptr;
    for (const auto& member : o) {
        PyObject* key = memberName(member.key());
        PyObject* value = key ? newValue(member.value()) : nullptr;
        const bool added = value && PyDict_SetItem(dict, key, value) == 0;
        Py_XDECREF(key);
        Py_XDECREF(value);
        if (!added) {
            Py_DECREF(dict);
            return nullptr;
        }
    }
    return dict;
}

PyObject* newValue(const json::value& v) {
    switch (v.kind()) {
    case json::kind::null: Py_RETURN_NONE;
    case json::kind::bool_: return PyBool_FromLong(v.get_bool());
    case json::kind::int64: return PyLong_FromLongLong(v.get_int64());
    case json::kind::uint64: return PyLong_FromUnsignedLongLong(v.get_uint64());
    case json::kind::double_: return PyFloat_FromDouble(v.get_double());
    case json::kind::string: return newString(v.get_string());
    case json::kind::array: return newList(v.get_array());
    case json::kind::object: return newDict(v.get_object());
    }
    Py_RETURN_NONE;
}

}  // namespace

namespace {

py::object owned(PyObject* value) {
    if (!value) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(value);
}

}  // namespace

py::object pythonValue(const json::value& v) { return owned(newValue(v)); }

py::object pythonValue(const json::object& o) { return owned(newDict(o)); }

}  // namespace zentok::python

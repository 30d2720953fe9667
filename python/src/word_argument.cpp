/*
 * Turns a Python str or bytes into a std::string of UTF-8, or throws the Python exception that
 * names the argument and its fault. wordArgument chooses the path by type, and both paths end in
 * bounded(), which applies the length limit and makes the copy. Until that copy the text is a view
 * of memory the Python object owns; afterwards the caller can release the GIL.
 */
#include "word_argument.h"

#include <cstdio>

#include "zentok/utf8.h"

namespace zentok::python {
namespace {

namespace py = pybind11;

std::string typeName(py::handle value) { return py::str(py::type::handle_of(value).attr("__name__")); }

// The limit counts bytes, not characters, and is inclusive: 65536 bytes pass, while 40000 Greek
// letters of two bytes each are refused.
std::string bounded(std::string_view text, const ArgumentName& what) {
    if (text.size() > kLongestWord)
        throw py::value_error(what.text() + " is " + std::to_string(text.size()) + " bytes long in UTF-8; words of up to " +
                              std::to_string(kLongestWord) + " bytes are translated");
    return std::string(text);
}

// A str that holds a lone surrogate (as from os.fsdecode of stray bytes) has
// no UTF-8 form.
std::string fromStr(py::handle value, const ArgumentName& what) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
    if (!data) {
        // Takes over the pending Python error and clears it, so that the ValueError below can
        // replace it and quote its text.
        py::error_already_set encoding;
        throw py::value_error(what.text() + " cannot be written as UTF-8: " +
                              std::string(py::str(encoding.value())));
    }
    return bounded(std::string_view(data, static_cast<std::size_t>(size)), what);
}

std::string fromBytes(py::handle value, const ArgumentName& what) {
    char* data = nullptr;
    Py_ssize_t size = 0;
    // Asking for the size also admits null bytes, which the call refuses when it is given no size
    // pointer.
    if (PyBytes_AsStringAndSize(value.ptr(), &data, &size) != 0) throw py::error_already_set();
    const std::string_view text(data, static_cast<std::size_t>(size));
    if (const auto offset = utf8::firstIllFormed(text)) {
        char byte[8];
        // Goes through unsigned char first: a signed char holding 0xFF would otherwise widen to
        // 0xFFFFFFFF.
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[*offset])));
        throw py::value_error(what.text() + " is not UTF-8: byte " + byte + " at offset " + std::to_string(*offset) +
                              " begins no character");
    }
    return bounded(text, what);
}

}  // namespace

std::string ArgumentName::text() const {
    std::string t(name);
    // Tests for the presence of an index, not its value, so the first item reads "words[0]".
    if (index) t += "[" + std::to_string(*index) + "]";
    return t;
}

std::string wordArgument(py::handle value, const ArgumentName& what) {
    if (PyUnicode_Check(value.ptr())) return fromStr(value, what);
    if (PyBytes_Check(value.ptr())) return fromBytes(value, what);
    throw py::type_error(what.text() + " must be str or bytes, not " + typeName(value));
}

}  // namespace zentok::python

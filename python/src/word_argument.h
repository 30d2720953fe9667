#pragma once
// A word handed in from Python, as the UTF-8 text the engine reads, or the
// TypeError or ValueError that tells the caller what is wrong with it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <pybind11/pybind11.h>

namespace zentok::python {

// The longest word taken: the bound that the command line sets on a line of
// its standard input, so that a cell of a table that holds a whole file
// rather than a name is refused in the same place.
inline constexpr std::size_t kLongestWord = 64 * 1024;  // bytes

// How a message names the argument: "word", or "words[3]" for an item of a
// list, written only when there is something to say.
struct ArgumentName {
    std::string_view name;
    std::optional<std::size_t> index;
    std::string text() const;
};

// A str, or bytes in UTF-8. Needs the GIL.
std::string wordArgument(pybind11::handle value, const ArgumentName& name);

}  // namespace zentok::python

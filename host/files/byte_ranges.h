#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace zentok::host {

struct ByteRange {
    std::uint64_t first = 0;
    std::uint64_t length = 0;  // never 0
    bool operator==(const ByteRange&) const = default;
};

struct RangeSelection {
    enum class Kind {
        whole,          // send the whole file (no Range, another unit, or too much asked)
        parts,          // send `parts`, in the order asked
        unsatisfiable,  // 416: malformed, or no range overlaps the file
    };
    Kind kind = Kind::whole;
    std::vector<ByteRange> parts;
};

// Reads the value of a Range header against a file of `size` bytes.
// "bytes=0-99", "bytes=100-", "bytes=-500" and lists of them are understood;
// ranges that start past the end are dropped, ends past the end are cut to it.
// A unit other than bytes is ignored (the whole file), as is a list of ranges
// that together ask for more than the file holds: overlapping ranges could
// otherwise make one small request send the file many times over.
RangeSelection selectByteRanges(std::string_view rangeHeader, std::uint64_t size);

}  // namespace zentok::host

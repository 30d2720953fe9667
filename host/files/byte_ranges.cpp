/*
 * Turns a Range header value into the pieces of a file to send. The list is split at commas and
 * each element is judged against the file size: one malformed element rejects the whole header,
 * while one outside the file is only dropped. The lengths kept are summed on the way, and the sum
 * decides at the end whether a list is honoured or the whole file is sent.
 */
#include "files/byte_ranges.h"

#include "http/field_text.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace zentok::host {
namespace {

// Decimal digits only; a number too large for 64 bits saturates, which still
// compares correctly against any file size.
std::optional<std::uint64_t> parseCount(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        auto digit = static_cast<std::uint64_t>(c - '0');
        // The test comes before the multiplication, so nothing wraps. Once at max, the value stays
        // there for every further digit.
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    return value;
}

enum class RangeFit { malformed, outside, inside };

// One "first-last", "first-" or "-suffix" against the file; an inside range
// is written to `range`.
RangeFit readRangeSpec(std::string_view rangeText, std::uint64_t size, ByteRange& range) {
    std::size_t dash = rangeText.find('-');
    if (dash == std::string_view::npos) return RangeFit::malformed;
    std::string_view firstText = trimmed(rangeText.substr(0, dash));
    std::string_view lastText = trimmed(rangeText.substr(dash + 1));

    if (firstText.empty()) {
        auto suffix = parseCount(lastText);
        if (!suffix) return RangeFit::malformed;
        if (*suffix == 0 || size == 0) return RangeFit::outside;
        // With a size of 1000, "-200" gives first 800 and length 200; "-5000" is cut to the whole
        // file.
        std::uint64_t length = std::min(*suffix, size);
        range = {size - length, length};
        return RangeFit::inside;
    }
    auto first = parseCount(firstText);
    if (!first) return RangeFit::malformed;
    // Size 0 is kept apart because 0 - 1 would wrap; an empty file then has every "first-" range
    // outside.
    std::uint64_t last = size == 0 ? 0 : size - 1;
    if (!lastText.empty()) {
        auto asked = parseCount(lastText);
        // Compared with the end as asked, before it is cut: for 1000 bytes "2000-3000" is outside,
        // not malformed.
        if (!asked || *asked < *first) return RangeFit::malformed;
        last = std::min(last, *asked);
    }
    // Must precede the length below, where a first beyond last would wrap. "900-5000" of 1000
    // bytes passes and gives length 100.
    if (*first >= size) return RangeFit::outside;
    range = {*first, last - *first + 1};
    return RangeFit::inside;
}

}  // namespace

RangeSelection selectByteRanges(std::string_view rangeHeader, std::uint64_t size) {
    std::string_view value = trimmed(rangeHeader);
    std::size_t equals = value.find('=');
    if (equals == std::string_view::npos || !equalsIgnoringCase(trimmed(value.substr(0, equals)), "bytes"))
        return {};
    std::string_view specs = value.substr(equals + 1);

    RangeSelection selection;
    bool anySpec = false;
    std::uint64_t total = 0;
    while (true) {
        std::size_t comma = specs.find(',');
        std::string_view rangeText = trimmed(specs.substr(0, comma));
        // Empty list elements are allowed by the list syntax and mean nothing.
        if (!rangeText.empty()) {
            anySpec = true;
            ByteRange range;
            switch (readRangeSpec(rangeText, size, range)) {
                case RangeFit::malformed:
                    return {RangeSelection::Kind::unsatisfiable, {}};
                case RangeFit::outside:
                    break;
                case RangeFit::inside:
                    selection.parts.push_back(range);
                    total += range.length;
                    break;
            }
        }
        if (comma == std::string_view::npos) break;
        specs.remove_prefix(comma + 1);
    }
    if (!anySpec || selection.parts.empty()) return {RangeSelection::Kind::unsatisfiable, {}};
    // "0-599,400-999" of 1000 bytes adds up to 1200, so the default selection, the whole file, is
    // returned.
    if (selection.parts.size() > 1 && total > size) return {};
    selection.kind = RangeSelection::Kind::parts;
    return selection;
}

}  // namespace zentok::host

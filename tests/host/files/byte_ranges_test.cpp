/*
 * Checks selectByteRanges as a pure function of a Range header's text and a file size, with no
 * HTTP around it. The tables cover its three outcomes: a list of parts to send, a header that
 * nothing in the file can satisfy, and a header that is to be answered with the whole file.
 */
#include "files/byte_ranges.h"

#include <gtest/gtest.h>

namespace zentok::host {
namespace {

using Kind = RangeSelection::Kind;

TEST(ByteRanges, SelectsTheAskedPartsOfAFile) {
    const struct {
        const char* header;
        // A part is an offset and a length, not a first and last byte: "bytes=15-" on 20 bytes
        // gives {15, 5}, covering bytes 15 to 19.
        std::vector<ByteRange> parts;
    } cases[] = {
        {"bytes=0-4", {{0, 5}}},
        {"bytes=15-", {{15, 5}}},
        {"bytes=-3", {{17, 3}}},
        {"bytes=-50", {{0, 20}}},            // a suffix longer than the file is the file
        {"bytes=10-99", {{10, 10}}},         // the end is cut to the file
        {"bytes=19-19", {{19, 1}}},
        {"bytes=0-1,5-6", {{0, 2}, {5, 2}}},
        {"bytes=5-6,0-1", {{5, 2}, {0, 2}}},  // in the order asked
        {"bytes=0-1, 30-40", {{0, 2}}},       // a range past the end is dropped
        {" BYTES = 2-3 ,, ", {{2, 2}}},
        {"bytes=0-99999999999999999999999", {{0, 20}}},
    };
    for (const auto& c : cases) {
        RangeSelection s = selectByteRanges(c.header, 20);
        EXPECT_EQ(s.kind, Kind::parts) << c.header;
        EXPECT_EQ(s.parts, c.parts) << c.header;
    }
}

TEST(ByteRanges, RefusesWhatCannotBeSatisfied) {
    for (const char* header : {"bytes=20-", "bytes=20-30", "bytes=-0", "bytes=99999999999999999999999-",
                               "bytes=5-2", "bytes=abc", "bytes=1-2-3", "bytes=-", "bytes=", "bytes=,",
                               "bytes=0-1,x", "bytes=+1-2", "bytes=0x1-2"}) {
        RangeSelection s = selectByteRanges(header, 20);
        EXPECT_EQ(s.kind, Kind::unsatisfiable) << header;
        EXPECT_TRUE(s.parts.empty()) << header;
    }
}

TEST(ByteRanges, AnEmptyFileHasNoSatisfiableRange) {
    for (const char* header : {"bytes=0-", "bytes=-1", "bytes=0-0"})
        EXPECT_EQ(selectByteRanges(header, 0).kind, Kind::unsatisfiable) << header;
}

// Lengths are summed without merging overlaps: 0-10 and 5-15 ask for 11 + 11 = 22 bytes of a
// 20-byte file, though they cover only 16 different ones.
TEST(ByteRanges, SendsTheWholeFileForOtherUnitsAndForRangesAskingMoreThanTheFile) {
    for (const char* header : {"items=0-4", "0-4", "", "bytes=0-19,0-19", "bytes=0-,-20", "bytes=0-10,5-15"})
        EXPECT_EQ(selectByteRanges(header, 20).kind, Kind::whole) << header;
}

}  // namespace
}  // namespace zentok::host

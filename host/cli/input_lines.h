#pragma once
// Standard input line by line, read in large blocks.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/standard_streams.h"

namespace zentok::host {

// The longest line read, without its line end: the JSON API's bound on one
// request. No name comes near it; a longer line is a file that is not a list
// of names, and holding it whole would cost memory without bound.
inline constexpr std::size_t lineLimit = 64 * 1024;

class InputLines {
public:
    enum class Read {
        line,     // a line is in `line`
        tooLong,  // a line longer than lineLimit was passed over; `line` is empty
        ended,    // the input has ended
        failed,   // the input could not be read; failure() says why
    };

    // Puts the next line, without its line feed and the carriage return of a
    // CRLF end, into `line`. Calls `beforeWaiting` first whenever more input
    // is needed and reading it would wait. A byte-order mark at the very
    // start of the input marks its encoding and is not part of the first line.
    template <class BeforeWaiting>
    Read next(std::string& line, BeforeWaiting&& beforeWaiting) {
        line.clear();
        line.reserve(lineLimit + 1);
        bool tooLong = false;
        for (;;) {
            const std::string_view held(buffer_.data() + begin_, end_ - begin_);
            if (atStart_) {
                if (!skipByteOrderMark(held) && !fill(beforeWaiting)) return Read::failed;
                continue;
            }
            const std::size_t feed = held.find('\n');
            const std::string_view part = held.substr(0, feed);
            // One more byte than the bound, for the carriage return of a CRLF;
            // the rest of a longer line is passed over as it comes.
            if (!tooLong && line.size() + part.size() > lineLimit + 1) {
                tooLong = true;
                line.clear();
            }
            if (!tooLong) line.append(part);
            if (feed != std::string_view::npos) {
                begin_ += feed + 1;
                return finish(line, tooLong, true);
            }
            begin_ = end_ = 0;
            if (ended_) return line.empty() && !tooLong ? Read::ended : finish(line, tooLong, false);
            if (!fill(beforeWaiting)) return Read::failed;
        }
    }

    const std::string& failure() const { return failure_; }

private:
    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

    // Reads the next block; false when the read fails.
    template <class BeforeWaiting>
    bool fill(BeforeWaiting& beforeWaiting) {
        if (!standard_streams::inputReady()) beforeWaiting();
        const standard_streams::Transfer read = standard_streams::readInput(buffer_.data() + end_, buffer_.size() - end_);
        if (!read.ok()) {
            failure_ = read.failure;
            return false;
        }
        end_ += read.bytes;
        if (read.bytes == 0) ended_ = true;
        return true;
    }

    // At the start of the input: false while too few bytes are held to tell
    // whether a mark is there. A mark may come in pieces from a pipe.
    bool skipByteOrderMark(std::string_view held) {
        const bool mayBeMark = byteOrderMark.starts_with(held.substr(0, byteOrderMark.size()));
        if (mayBeMark && held.size() < byteOrderMark.size() && !ended_) return false;
        if (held.starts_with(byteOrderMark)) begin_ += byteOrderMark.size();
        atStart_ = false;
        return true;
    }

    // The last line may lack its line feed; it then keeps any carriage return.
    Read finish(std::string& line, bool tooLong, bool fed) {
        if (fed && !tooLong && line.ends_with('\r')) line.pop_back();
        if (!tooLong && line.size() > lineLimit) tooLong = true;
        if (tooLong) line.clear();
        return tooLong ? Read::tooLong : Read::line;
    }

    std::array<char, 64 * 1024> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool atStart_ = true;
    bool ended_ = false;
    std::string failure_;
};

}  // namespace zentok::host

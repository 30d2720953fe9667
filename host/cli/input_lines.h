#pragma once
// Standard input line by line, read in large blocks.
#include <array>
#include <string>
#include <string_view>

#include "standard_streams.h"

namespace zentok::host {

class InputLines {
public:
    // Puts the next line, without its line feed and the carriage return of a
    // CRLF end, into `line`; false once the input has ended. Calls
    // `beforeWaiting` first whenever more input is needed and reading it
    // would wait.
    template <class BeforeWaiting>
    bool next(std::string& line, BeforeWaiting&& beforeWaiting) {
        line.clear();
        for (;;) {
            const std::string_view held(buffer_.data() + begin_, end_ - begin_);
            if (std::size_t feed = held.find('\n'); feed != std::string_view::npos) {
                line.append(held.substr(0, feed));
                begin_ += feed + 1;
                if (line.ends_with('\r')) line.pop_back();
                return true;
            }
            line.append(held);
            begin_ = end_ = 0;
            if (ended_) return !line.empty();
            if (!standard_streams::inputReady()) beforeWaiting();
            end_ = standard_streams::readInput(buffer_.data(), buffer_.size());
            // The last line may lack its line feed; it keeps any carriage return.
            if (end_ == 0) ended_ = true;
        }
    }

private:
    std::array<char, 64 * 1024> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool ended_ = false;
};

}  // namespace zentok::host

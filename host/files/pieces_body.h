#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>

namespace zentok::host {

// A response body sent as a list of pieces, one after another, never joined
// into one buffer: views of embedded bytes, which live as long as the
// program, and small texts of its own (such as the part headers of a
// multipart answer). Serving a 4 MB file thus copies none of it.
struct PiecesBody {
    using Piece = std::variant<std::string_view, std::string>;
    using value_type = std::vector<Piece>;

    static std::uint64_t size(const value_type& pieces) {
        std::uint64_t total = 0;
        for (const Piece& piece : pieces) total += bytesOf(piece).size();
        return total;
    }

    static std::string_view bytesOf(const Piece& piece) {
        return std::visit([](const auto& p) { return std::string_view(p); }, piece);
    }

    class writer {
    public:
        using const_buffers_type = boost::asio::const_buffer;

        template <bool isRequest, class Fields>
        writer(const boost::beast::http::header<isRequest, Fields>&, const value_type& pieces) : pieces_(pieces) {}

        void init(boost::beast::error_code& ec) { ec = {}; }

        boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& ec) {
            ec = {};
            skipEmpty();
            if (next_ == pieces_.size()) return boost::none;
            std::string_view bytes = bytesOf(pieces_[next_++]);
            skipEmpty();
            return {{boost::asio::buffer(bytes.data(), bytes.size()), next_ < pieces_.size()}};
        }

    private:
        void skipEmpty() {
            while (next_ < pieces_.size() && bytesOf(pieces_[next_]).empty()) ++next_;
        }

        const value_type& pieces_;
        std::size_t next_ = 0;
    };
};

}  // namespace zentok::host

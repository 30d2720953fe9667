/*
 * Turns a JSON value into text by walking it recursively and appending to one string that all the
 * helpers share. Containers call back into writeValue one level deeper, and both string values and
 * member names go through writeString, so the same escapes hold for each. Only numbers are left to
 * Boost's own serializer.
 */
#include "json/json_text.h"

#include <boost/json/serialize.hpp>

#include "zentok/utf8.h"

namespace zentok::host {
namespace {

namespace json = boost::json;

// Reads ASCII byte by byte and anything higher as whole UTF-8 sequences, so `i` must always stand
// at the start of a character or on a stray byte.
void writeString(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '<': case '>': case '&':
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
            }
            ++i;
            continue;
        }
        const std::size_t n = utf8::wellFormedLength(s, i);
        // Skipping just one byte lets reading resume at the next possible start: the bytes C3 41
        // become U+FFFD and then "A", where skipping two would lose the letter.
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for the one stray byte
            ++i;
            continue;
        }
        // U+2028 and U+2029 end lines in older JavaScript.
        if (n == 3 && c == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
        } else {
            out.append(s, i, n);
        }
        i += n;
    }
    out += '"';
}

void newlineAndIndent(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// `depth` is the level of the value itself: its items are indented at depth + 1 and its closing
// bracket at depth. In pretty form {"a":[1]} puts "a" after two spaces and 1 after four.
void writeValue(std::string& out, const json::value& v, bool pretty, int depth) {
    switch (v.kind()) {
    case json::kind::null: out += "null"; break;
    case json::kind::bool_: out += v.get_bool() ? "true" : "false"; break;
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_: out += json::serialize(v); break;
    case json::kind::string: writeString(out, v.get_string()); break;
    case json::kind::array: {
        const json::array& a = v.get_array();
        // Leaving early keeps an empty array on one line in pretty form too, where the code below
        // would put a line break between the brackets.
        if (a.empty()) { out += "[]"; break; }
        out += '[';
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (k) out += ',';
            if (pretty) newlineAndIndent(out, depth + 1);
            writeValue(out, a[k], pretty, depth + 1);
        }
        if (pretty) newlineAndIndent(out, depth);
        out += ']';
        break;
    }
    case json::kind::object: {
        const json::object& o = v.get_object();
        if (o.empty()) { out += "{}"; break; }
        out += '{';
        bool first = true;
        for (const auto& member : o) {
            if (!first) out += ',';
            first = false;
            if (pretty) newlineAndIndent(out, depth + 1);
            writeString(out, member.key());
            out += pretty ? ": " : ":";
            writeValue(out, member.value(), pretty, depth + 1);
        }
        if (pretty) newlineAndIndent(out, depth);
        out += '}';
        break;
    }
    }
}

}  // namespace

std::string jsonText(const json::value& v, bool pretty) {
    std::string out;
    writeValue(out, v, pretty, 0);
    out += '\n';
    return out;
}

}  // namespace zentok::host

#include "translate_record.h"

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/string.hpp>

#include <cstdint>

namespace zentok::host {
namespace {

namespace json = boost::json;

// Length of the valid UTF-8 sequence that starts at s[i], or 0 when the byte
// there does not begin one (overlong forms, surrogates and code points past
// U+10FFFF are not valid).
std::size_t validSequenceLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    const std::size_t left = s.size() - i;
    auto continuation = [&](std::size_t k) { return (byte(i + k) & 0xC0) == 0x80; };
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && continuation(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !continuation(1) || !continuation(2)) return 0;
        const unsigned char b1 = byte(i + 1);
        if (b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
        if (b0 == 0xED && b1 >= 0xA0) return 0;  // UTF-16 surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !continuation(1) || !continuation(2) || !continuation(3)) return 0;
        const unsigned char b1 = byte(i + 1);
        if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
        if (b0 == 0xF4 && b1 >= 0x90) return 0; // past U+10FFFF
        return 4;
    }
    return 0;
}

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
        const std::size_t n = validSequenceLength(s, i);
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

json::value optionalList(const std::optional<std::vector<std::string>>& list) {
    if (!list) return nullptr;
    json::array a;
    a.reserve(list->size());
    for (const std::string& s : *list) a.emplace_back(json::string_view(s.data(), s.size()));
    return a;
}

}  // namespace

std::string jsonText(const json::value& v, bool pretty) {
    std::string out;
    writeValue(out, v, pretty, 0);
    out += '\n';
    return out;
}

json::object translateResponseJson(std::string_view word, const zentok::Translation& t) {
    json::object o;
    o.reserve(5);
    o.emplace("Word", json::string_view(word.data(), word.size()));
    o.emplace("Translated", json::string_view(t.translated.data(), t.translated.size()));
    o.emplace("Comment", optionalList(t.notes));
    o.emplace("Debug", optionalList(t.trace));
    const std::string_view err = t.error ? t.error->message : std::string_view();
    o.emplace("Err", json::string_view(err.data(), err.size()));
    return o;
}

json::object latestResponseJson(std::string_view latest, std::string_view releasesPageUrl) {
    json::object o;
    o.reserve(2);
    o.emplace("Latest", json::string_view(latest.data(), latest.size()));
    o.emplace("ReleaseURL", json::string_view(releasesPageUrl.data(), releasesPageUrl.size()));
    return o;
}

}  // namespace zentok::host

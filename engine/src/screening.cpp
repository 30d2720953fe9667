/*
 * Reads the sets of screened characters from a list file and finds which of them, if any, decides
 * against a word. Parsing turns each named group into a set with its characters and its error, and
 * throws TableError at the first fault. Screening then numbers the characters in set order and
 * files them by first byte, so that a word is matched in one walk over its bytes. It keeps
 * pointers to the sets it was built from, so their vector must outlive it and must not reallocate.
 */
#include "screening.h"

#include <charconv>

#include "list_file.h"
#include "utf8proc.h"

namespace zentok::engine {

namespace {

// "U+0077" as its code point; absent for anything else, a surrogate or a
// number past U+10FFFF among them.
std::optional<char32_t> codePointNamed(std::string_view text) {
    // Four to six digits after the prefix, so the value cannot overflow. The number must also
    // reach the end of the text: "U+00G7" stops at the G and is refused.
    if (!text.starts_with("U+") || text.size() < 6 || text.size() > 8) return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data() + 2, end, value, 16);
    if (error != std::errc{} || stop != end) return std::nullopt;
    if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(value))) return std::nullopt;
    return static_cast<char32_t>(value);
}

// Expects a valid code point, which callers check first; four bytes hold the longest UTF-8 form.
std::string encoded(char32_t codePoint) {
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// The members a line names: one code point, with the character itself
// beside it or not, or a range written "U+XXXX..U+YYYY".
std::vector<std::string> membersOf(const ListLine& line, std::string_view file) {
    auto fault = [&](std::string_view what) { return TableError(listFault(file, line.number, what)); };
    const std::string_view first = line.fields[0];
    if (const std::size_t dots = first.find(".."); dots != std::string_view::npos) {
        const auto from = codePointNamed(first.substr(0, dots));
        const auto to = codePointNamed(first.substr(dots + 2));
        if (!from || !to || *to <= *from) throw fault("a range is written U+XXXX..U+YYYY, the first below the second");
        if (line.fields.size() != 1) throw fault("a range has no second column");
        std::vector<std::string> members;
        // The ends are valid by now, but surrogates may lie between them and are passed over:
        // U+D7FF..U+E000 gives two members.
        for (char32_t c = *from; c <= *to; ++c)
            if (utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(c))) members.push_back(encoded(c));
        return members;
    }
    const auto codePoint = codePointNamed(first);
    if (!codePoint) throw fault("\"" + std::string(first) + "\" is neither a code point (U+XXXX) nor a key of a set");
    std::string member = encoded(*codePoint);
    if (line.fields.size() > 2) throw fault("a member has at most two columns");
    // The second column only cross-checks the first, byte for byte: "w" beside U+0077 passes,
    // another character throws.
    if (line.fields.size() == 2 && line.fields[1] != member)
        throw fault("the character beside " + std::string(first) + " is another one");
    return {std::move(member)};
}

}  // namespace

std::vector<ScreeningSet> parseScreeningSets(std::string_view text, std::string_view file) {
    const std::vector<ListGroup> groups = readListFile(text, file);
    // Group 0 holds what stands before the first set's heading, so the sets are read from group 1
    // on.
    if (!groups[0].lines.empty())
        throw TableError(listFault(file, groups[0].lines[0].number, "a line before the first set"));
    std::vector<ScreeningSet> sets;
    for (std::size_t g = 1; g < groups.size(); ++g) {
        const ListGroup& group = groups[g];
        auto fault = [&](int line, std::string_view what) { return TableError(listFault(file, line, what)); };
        ScreeningSet set{group.name, {}, nullptr};
        std::optional<std::string_view> id, message;
        for (const ListLine& line : group.lines) {
            const std::string_view key = line.fields[0];
            if (key == "error" || key == "message") {
                auto& value = key == "error" ? id : message;
                if (line.fields.size() != 2) throw fault(line.number, std::string(key) + " takes one column after it");
                if (value) throw fault(line.number, std::string(key) + " is given twice");
                value = line.fields[1];
                continue;
            }
            for (std::string& member : membersOf(line, file)) {
                // A character belongs to one set only; in a second it could never decide, as the
                // earlier entry has the lower order. The current set is not in `sets` yet, hence
                // its own loop below. Members are added one at a time, so U+0062 after
                // U+0061..U+0063 is caught too.
                for (const ScreeningSet& other : sets)
                    for (const std::string& c : other.chars)
                        if (c == member)
                            throw fault(line.number, "a member of " + std::string(other.name) + " as well");
                for (const std::string& c : set.chars)
                    if (c == member) throw fault(line.number, "a member given twice");
                set.chars.push_back(std::move(member));
            }
        }
        if (set.name.empty()) throw fault(group.number, "a set without a name");
        if (!id || !message) throw fault(group.number, std::string(set.name) + " needs its error and its message");
        if (set.chars.empty()) throw fault(group.number, std::string(set.name) + " has no member");
        for (const ScreeningSet& other : sets) {
            if (other.name == set.name)
                throw fault(group.number, "the set " + std::string(set.name) + " is given twice");
            if (other.error->id == *id) throw fault(group.number, "the error " + std::string(*id) + " is given twice");
        }
        // Allocated on its own, so the error's address stays the same when the set is moved into
        // the vector or the vector grows.
        set.error = std::make_unique<ScreeningError>(ScreeningError{*id, *message});
        sets.push_back(std::move(set));
    }
    if (sets.empty()) throw TableError(std::string(file) + ": no screening set");
    return sets;
}

// Packs big-endian, for at most four bytes: C3 A9 becomes 0xC3A9. Keys are compared only between
// characters of equal length.
std::uint32_t Screening::packed(std::string_view bytes) {
    std::uint32_t key = 0;
    for (char byte : bytes) key = key << 8 | static_cast<unsigned char>(byte);
    return key;
}

Screening::Screening(const std::vector<ScreeningSet>& sets) {
    std::size_t order = 0;
    for (const ScreeningSet& set : sets)
        for (const std::string& c : set.chars) {
            // The order runs on across sets: with {a, b} and then {c}, c gets 2.
            byFirstByte_[static_cast<unsigned char>(c[0])].push_back({order++, &set, c, packed(c)});
            secondBytes_.add(c);
        }
}

// The first set in order that holds a character of the word decides, and
// within it the first such character: the earliest in checking order of all
// the screened characters found, wherever they stand.
std::optional<ScreeningHit> Screening::screen(std::string_view word) const {
    // The walk cannot stop at the first match, since a later one may have a lower order: with {a,
    // b} and {c}, the word "ca" finds c (2), then a (0), and a decides.
    const Screened* decisive = nullptr;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!secondBytes_.mayBeginAt(word, i)) continue;
        const std::vector<Screened>& sharing = byFirstByte_[static_cast<unsigned char>(word[i])];
        // In UTF-8 the first byte fixes the length, so one entry speaks for its whole bucket. The
        // bucket must not be empty here, which rests on the mayBeginAt test above.
        const std::size_t length = sharing.front().character.size();
        if (length > word.size() - i) continue;
        const std::uint32_t here = packed(word.substr(i, length));
        for (const Screened& s : sharing)
            if (s.packed == here && (!decisive || s.order < decisive->order)) decisive = &s;
    }
    if (!decisive) return std::nullopt;
    return ScreeningHit{decisive->set->error.get(), decisive->set->name, decisive->character};
}

}  // namespace zentok::engine

#include "nfc.h"

#include <utf8proc.h>

#include <algorithm>
#include <type_traits>

#include "utf8.h"
#include "word_survey.h"

namespace zentok::engine {

static_assert(std::is_same_v<utf8proc_int32_t, int>, "NfcBuffer holds utf8proc's code points");

namespace {

// As utf8proc_NFC, on a text of known length instead of a C string.
constexpr auto kNfc = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);

// Puts each run of combining marks in canonical order: a stable sort by
// combining class, starters (class 0) staying where they are. utf8proc's own
// ordering swaps one neighbouring pair at a time, which a word of a few
// thousand marks in falling class order turns into seconds of work.
void orderMarks(std::vector<int>& cps, std::size_t count) {
    const auto classOf = [](int cp) { return utf8proc_get_property(cp)->combining_class; };
    std::size_t i = 0;
    while (i < count) {
        if (classOf(cps[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && classOf(cps[end]) != 0) ++end;
        if (end - i > 1)
            std::stable_sort(cps.begin() + static_cast<std::ptrdiff_t>(i), cps.begin() + static_cast<std::ptrdiff_t>(end),
                             [&](int a, int b) { return classOf(a) < classOf(b); });
        i = end;
    }
}

// Appends the NFC form of `run`, which is well-formed UTF-8: each character
// decomposed on its own, the marks ordered, then composed.
void appendNfc(std::string_view run, NfcBuffer& buffer) {
    if (run.empty()) return;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(run.data());
    std::vector<int>& cps = buffer.codePoints;
    std::size_t count = 0;
    for (utf8proc_ssize_t pos = 0; pos < static_cast<utf8proc_ssize_t>(run.size());) {
        utf8proc_int32_t cp = 0;
        const auto length = utf8proc_iterate(bytes + pos, static_cast<utf8proc_ssize_t>(run.size()) - pos, &cp);
        if (length <= 0) {  // utf8proc refuses only ill-formed text, which a run is not
            buffer.text += run;
            return;
        }
        pos += length;
        int boundClass = 0;
        for (;;) {
            const auto room = static_cast<utf8proc_ssize_t>(cps.size() - count);
            const auto written = utf8proc_decompose_char(cp, cps.data() + count, room, kNfc, &boundClass);
            if (written < 0) {
                buffer.text += run;
                return;
            }
            if (written <= room) {
                count += static_cast<std::size_t>(written);
                break;
            }
            cps.resize(std::max(cps.size() * 2, count + static_cast<std::size_t>(written)));
        }
    }
    orderMarks(cps, count);
    const auto composed = utf8proc_normalize_utf32(cps.data(), static_cast<utf8proc_ssize_t>(count), kNfc);
    if (composed < 0) {
        buffer.text += run;
        return;
    }
    for (utf8proc_ssize_t i = 0; i < composed; ++i) {
        utf8proc_uint8_t encoded[4];
        const auto length = utf8proc_encode_char(cps[static_cast<std::size_t>(i)], encoded);
        buffer.text.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
    }
}

bool isStrayByte(std::string_view text, std::size_t pos) { return codePointAt(text, pos) > 0x10FFFF; }

}  // namespace

std::string_view toNfc(std::string_view word, NfcBuffer& buffer) {
    // Almost every name is NFC already, which a look at each character tells.
    if (surveyWord(word).surelyNfc) return word;
    buffer.text.clear();
    std::size_t runStart = 0;
    for (std::size_t pos = 0; pos < word.size();) {
        if (!isStrayByte(word, pos)) {
            pos += sequenceLength(word, pos);
            continue;
        }
        appendNfc(word.substr(runStart, pos - runStart), buffer);
        buffer.text += word[pos];
        runStart = ++pos;
    }
    appendNfc(word.substr(runStart), buffer);
    if (buffer.text == word) return word;
    return buffer.text;
}

}  // namespace zentok::engine

#include "word_survey.h"

#include <utf8proc.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace zentok::engine {

namespace {

// The Latin and Greek letters all lie below U+2000: one byte of flags for
// each code point there, the rest having none.
constexpr char32_t kTableEnd = 0x2000;

enum Flag : std::uint8_t {
    kNfcAsIs = 1,
    kLatin = 2,
    kGreek = 4,
    kBareBreathingTaker = 8,    // a vowel or rho that takes a breathing at a word's start, without one
    kSecondWithBreathing = 16,  // a diphthong's second vowel carrying the breathing
    kMaybePasted = 32,          // a spacing breathing, or the first byte of a full-width letter or a ligature
    kApostrophe = 64,
};
constexpr char32_t kModifierApostrophe = 0x02BC;

// The letters that take a breathing at the start of a word, and the second
// vowels of the diphthongs, which carry it in the first vowel's stead.
constexpr std::u32string_view kBreathingTakers = U"αεηιουωρΑΕΗΙΟΥΩΡ";
constexpr std::u32string_view kDiphthongSeconds = U"ιυΙΥ";
constexpr char32_t kPsili = 0x0313, kDasia = 0x0314;

// As utf8proc_NFC, on one character.
constexpr auto kNfc = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);

bool inLatinBlocks(char32_t cp) { return cp < 0x250 || (cp >= 0x1E00 && cp <= 0x1EFF); }
bool inGreekBlocks(char32_t cp) { return (cp >= 0x370 && cp <= 0x3FF) || (cp >= 0x1F00 && cp <= 0x1FFF); }

bool isLetter(const utf8proc_property_t& property) {
    switch (property.category) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO: return true;
    default: return false;
    }
}

// Whether NFC leaves `cp` as it is wherever it stands. In these blocks no
// character of class 0 composes with the one before it (only marks, Hangul
// vowels and finals and a few Indic vowel signs do), so a starter whose own
// NFC is itself is left alone by its neighbours too.
bool nfcLeavesAlone(char32_t cp, const utf8proc_property_t& property) {
    if (!inLatinBlocks(cp) && !inGreekBlocks(cp)) return false;
    if (property.combining_class != 0) return false;
    if (property.decomp_seqindex == UINT16_MAX) return true;
    std::array<utf8proc_int32_t, 8> parts{};
    int boundClass = 0;
    const auto n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(cp), parts.data(), parts.size(), kNfc,
                                           &boundClass);
    if (n < 1 || n > static_cast<utf8proc_ssize_t>(parts.size())) return false;
    const auto composed = utf8proc_normalize_utf32(parts.data(), n, kNfc);
    return composed == 1 && parts[0] == static_cast<utf8proc_int32_t>(cp);
}

// The letter without its marks, and whether a breathing is among them.
struct Decomposed {
    char32_t base = 0;
    bool breathing = false;
};
Decomposed decompose(char32_t cp) {
    std::array<utf8proc_int32_t, 8> parts{};
    int boundClass = 0;
    const auto n = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(cp), parts.data(), parts.size(),
                                           UTF8PROC_DECOMPOSE, &boundClass);
    if (n < 1 || n > static_cast<utf8proc_ssize_t>(parts.size())) return {cp, false};
    Decomposed d{static_cast<char32_t>(parts[0]), false};
    for (utf8proc_ssize_t i = 1; i < n; ++i) d.breathing |= parts[i] == kPsili || parts[i] == kDasia;
    return d;
}

std::uint8_t computeFlags(char32_t cp) {
    if (cp == kModifierApostrophe) return kApostrophe;
    if (!inLatinBlocks(cp) && !inGreekBlocks(cp)) return 0;
    const utf8proc_property_t& property = *utf8proc_get_property(static_cast<utf8proc_int32_t>(cp));
    std::uint8_t f = nfcLeavesAlone(cp, property) ? kNfcAsIs : 0;
    if (isLetter(property)) f |= inLatinBlocks(cp) ? kLatin : kGreek;
    if (cp == U'\'') f |= kApostrophe;
    if (cp == 0x1FBD || cp == 0x1FBF || cp == 0x1FFE) f |= kMaybePasted;
    if (f & kGreek) {
        // What a breathing is written on is a Greek letter of these blocks,
        // in NFC text at least, which is all the survey is asked about.
        const Decomposed d = decompose(cp);
        if (kBreathingTakers.find(d.base) != std::u32string_view::npos && !d.breathing) f |= kBareBreathingTaker;
        if (kDiphthongSeconds.find(d.base) != std::u32string_view::npos && d.breathing) f |= kSecondWithBreathing;
    }
    return f;
}

// Each code point's flags are worked out the first time a word holds it,
// not at start-up: a list of names holds a few hundred of the 8,192. The
// flags never change, so threads that work one out at once write the same.
constexpr std::uint8_t kKnown = 128;
std::array<std::atomic<std::uint8_t>, kTableEnd> knownFlags{};

// Apart from flagsOf, so that flagsOf is small enough to be made in place:
// a look in the table is all that almost every call of it does.
std::uint8_t learnFlags(char32_t cp) {
    const std::uint8_t f = computeFlags(cp) | kKnown;
    knownFlags[cp].store(f, std::memory_order_relaxed);
    return f;
}

inline std::uint8_t flagsOf(char32_t cp) {
    const std::uint8_t f = knownFlags[cp].load(std::memory_order_relaxed);
    return f != 0 ? f : learnFlags(cp);
}

// ASCII, which most names are all of, is known without utf8proc: every
// character is its own NFC, the letters are Latin, and one is an apostrophe.
constexpr std::array<std::uint8_t, 0x80> kAsciiFlags = [] {
    std::array<std::uint8_t, 0x80> flags{};
    for (int c = 0; c < 0x80; ++c) {
        std::uint8_t& f = flags[static_cast<std::size_t>(c)];
        f = kNfcAsIs;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) f |= kLatin;
        if (c == '\'') f |= kApostrophe;
    }
    return flags;
}();

// The flags of the character at `p`, stepping past it. Only sequences of
// code points below the table's end are decoded; any other byte, a stray one
// or the lead of a longer sequence, counts as a unit of its own without
// flags, and so do the continuation bytes after it, which begin nothing.
std::uint8_t nextFlags(const unsigned char*& p, const unsigned char* end) {
    const unsigned b = p[0];
    const auto left = end - p;
    auto continues = [&](int i) { return (p[i] & 0xC0) == 0x80; };
    if (b < 0x80) {
        p += 1;
        return kAsciiFlags[b];
    }
    if (b >= 0xC2 && b <= 0xDF && left >= 2 && continues(1)) {
        const char32_t cp = (b & 0x1F) << 6 | (p[1] & 0x3F);
        p += 2;
        return flagsOf(cp);
    }
    if ((b == 0xE0 || b == 0xE1) && left >= 3 && continues(1) && continues(2) && (b == 0xE1 || p[1] >= 0xA0)) {
        const char32_t cp = (b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        p += 3;
        return flagsOf(cp);
    }
    p += 1;
    // Full-width letters and the ligatures are U+FB00 to U+FF5A: EF and two
    // bytes more.
    return b == 0xEF ? kMaybePasted : 0;
}

}  // namespace

WordSurvey surveyWord(std::string_view word) {
    const auto* p = reinterpret_cast<const unsigned char*>(word.data());
    const auto* const end = p + word.size();
    std::uint8_t all = kNfcAsIs, any = 0;
    auto take = [&] {
        const std::uint8_t f = nextFlags(p, end);
        all &= f;
        any |= f;
        return f;
    };
    const std::uint8_t first = p != end ? take() : 0;
    const std::uint8_t second = p != end ? take() : 0;
    while (p != end) take();
    return {(all & kNfcAsIs) != 0, (any & kLatin) != 0, (any & kGreek) != 0,
            (first & kBareBreathingTaker) != 0 && (second & kSecondWithBreathing) == 0, (any & kMaybePasted) != 0,
            (any & kApostrophe) != 0};
}

Script scriptOf(char32_t codePoint) {
    if (codePoint >= kTableEnd) return Script::none;
    const std::uint8_t f = flagsOf(codePoint);
    return f & kLatin ? Script::latin : f & kGreek ? Script::greek : Script::none;
}

}  // namespace zentok::engine

/*
 * Converts between text and the lines of the golden file, in which doubtful characters appear as
 * escapes. readGoldenFile sorts lines into comments, unreachable rules and records, unescaping
 * words and rule sides; regenerate translates each readable record's word again and prints the
 * result through recordOf. escape and unescape must stay in step, since a word passes through both
 * on its way from the file and back.
 */
#include "golden_file.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "utf8.h"

namespace zentok::golden {

namespace {

constexpr std::string_view kJoin = " | ";

// Letters, CJK and the punctuation of the notes are shown as they are; what
// could hide or pass for something else (controls, spaces at either end,
// combining marks, Cyrillic look-alikes, curly single quotes, oxia letters) is
// escaped, and so are the characters that the line format itself uses.
// Greek letters that Unicode normalisation replaces by a canonically
// equivalent one (oxia by tonos, among them): an editor could change them
// unseen, and a reader cannot tell them apart.
bool replacedByNormalisation(char32_t cp) {
    constexpr char32_t singletons[] = {0x0374, 0x037E, 0x0387, 0x1F71, 0x1F73, 0x1F75, 0x1F77, 0x1F79,
                                       0x1F7B, 0x1F7D, 0x1FBB, 0x1FBE, 0x1FC9, 0x1FCB, 0x1FD3, 0x1FDB,
                                       0x1FE3, 0x1FEB, 0x1FEE, 0x1FEF, 0x1FF9, 0x1FFB, 0x1FFD};
    return std::find(std::begin(singletons), std::end(singletons), cp) != std::end(singletons);
}

bool plainlyVisible(char32_t cp, bool atEdge) {
    if (cp == ' ') return !atEdge;
    // Must come before the ranges below, which would accept each of the listed Greek characters.
    if (replacedByNormalisation(cp)) return false;
    // The backslash is refused because unescape takes each one as the start of an escape. Tabs and
    // line feeds fall below 0x20, so escaped text cannot break the layout of fields and lines.
    if (cp < 0x80) return cp > 0x20 && cp < 0x7F && cp != '\\' && cp != '|';
    // A list of what is allowed: a character outside it is escaped, such as Cyrillic U+0430 or the
    // ideographic space U+3000, which sits just before the range from 0x3001.
    return (cp >= 0xA1 && cp <= 0x24F && cp != 0xAD) || (cp >= 0x370 && cp <= 0x3FF) ||
           (cp >= 0x1E00 && cp <= 0x1FFF) || cp == 0x2014 || cp == 0x201C || cp == 0x201D ||
           (cp >= 0x3001 && cp <= 0x303F) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFB00 && cp <= 0xFB06) ||
           (cp >= 0xFF01 && cp <= 0xFF5E);
}

// Upper case without padding: unescape accepts no lower-case digits.
std::string hex(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", value);
    return buffer;
}

// Expects a valid code point; unescape turns away surrogates and values from 0x110000 up
// beforehand. For example, 0xE9 takes two bytes: 0xC0 | 3 gives C3, and 0x80 | 0x29 gives A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// Returns at least one field, even for an empty line, so callers may read fields[0] unchecked. The
// fields are views into the line and must not outlive its text.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

std::string escape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = engine::sequenceLength(text, i);
        char32_t cp = engine::codePointAt(text, i);
        bool atEdge = i == 0 || i + length == text.size();
        // Values from 0x110000 up are no code points and mark a byte that could not be decoded.
        // The escape holds one byte, so the step below has to be 1 in this case.
        if (cp >= 0x110000)
            out += "\\x{" + hex(static_cast<unsigned char>(text[i])) + "}";
        else if (!plainlyVisible(cp, atEdge) || (i == 0 && (cp == '#' || cp == '@')))
            out += "\\u{" + hex(cp) + "}";
        else
            out += text.substr(i, length);
        i += length;
    }
    return out;
}

std::optional<std::string> unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        std::size_t close = field.find('}', i);
        if (close == std::string_view::npos || i + 3 >= close || field[i + 2] != '{') return std::nullopt;
        char kind = field[i + 1];
        std::string digits(field.substr(i + 3, close - i - 3));
        // stoul would throw on overflow and accept signs or spaces; six digits from this set rule
        // out both.
        if (digits.size() > 6 || digits.find_first_not_of("0123456789ABCDEF") != std::string::npos)
            return std::nullopt;
        unsigned long value = std::stoul(digits, nullptr, 16);
        if (kind == 'x' && value <= 0xFF)
            out += static_cast<char>(value);
        else if (kind == 'u' && value < 0x110000 && (value < 0xD800 || value > 0xDFFF))
            appendUtf8(out, static_cast<char32_t>(value));
        else
            return std::nullopt;
        // Lands on the closing brace, and the loop's increment then steps past it.
        i = close;
    }
    return out;
}

std::string recordOf(const Translation& t, std::string_view word) {
    std::string notes = "-";
    if (t.notes) {
        notes.clear();
        // Both branches yield notes itself, so the joiner is added only once there is text before
        // it.
        for (const std::string& note : *t.notes) (notes.empty() ? notes : notes.append(kJoin)) += escape(note);
    }
    std::string steps = "-";
    if (t.trace) {
        steps.clear();
        std::string_view before = word;
        // Each stage is compared with the one before, the first with the word. For word "a" and
        // trace a, b, b, c the steps are "2 b | 4 c": unchanged stages are left out but still
        // counted.
        for (std::size_t stage = 0; stage < t.trace->size(); ++stage) {
            const std::string& after = (*t.trace)[stage];
            if (after != before)
                (steps.empty() ? steps : steps.append(kJoin)) += std::to_string(stage + 1) + " " + escape(after);
            before = after;
        }
        if (steps.empty()) steps = "=";
    }
    std::string error = t.error ? std::string(t.error->id) : "-";
    return escape(t.translated) + "\t" + error + "\t" + notes + "\t" + steps;
}

std::vector<GoldenLine> readGoldenFile(std::string_view content) {
    std::vector<GoldenLine> lines;
    while (!content.empty()) {
        std::size_t end = content.find('\n');
        GoldenLine line{GoldenLine::Comment, std::string(content.substr(0, end)), {}, {}, {}, {}};
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

        // Splits the copy in line.text, not content, so the views hold only until the line is
        // moved into the result at the end of the loop.
        std::vector<std::string_view> fields = splitTabs(line.text);
        if (line.text.empty() || line.text.starts_with('#')) {
            line.kind = GoldenLine::Comment;
        } else if (fields[0] == kUnreachableDirective) {
            line.kind = GoldenLine::UnreachableRule;
            if (fields.size() != 5 || fields[4].empty())
                line.fault = "an @unreachable line needs file, left, right and why";
            // Pads a short line with empty fields, so that the indexing below stays in range after
            // the fault is noted.
            fields.resize(5);
            std::optional<std::string> left = unescape(fields[2]);
            std::optional<std::string> right = unescape(fields[3]);
            if (!left || !right) line.fault = "malformed escape";
            line.unreachable = {std::string(fields[1]), left.value_or(""), right.value_or(""), std::string(fields[4])};
        } else {
            line.kind = GoldenLine::Record;
            std::optional<std::string> word = unescape(fields[0]);
            if (!word) line.fault = "malformed escape in the word";
            line.word = word.value_or("");
            // With one field the record stays unset without a fault, and regenerate fills it in.
            if (fields.size() == 5)
                line.record = line.text.substr(fields[0].size() + 1);
            else if (fields.size() != 1)
                line.fault = "a record has five fields: word, translation, error, notes, steps";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string regenerate(const std::vector<GoldenLine>& lines) {
    std::string out;
    for (const GoldenLine& line : lines) {
        // Faulty records are copied unchanged, so regeneration loses no hand-written text. In the
        // others the word is escaped afresh too, which brings a hand-typed one into the standard
        // form.
        if (line.kind == GoldenLine::Record && line.fault.empty())
            out += escape(line.word) + "\t" + recordOf(Translate(line.word), line.word);
        else
            out += line.text;
        out += '\n';
    }
    return out;
}

}  // namespace zentok::golden

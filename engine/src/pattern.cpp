/*
 * Runs regular-expression replacement on PCRE2 and keeps one compiled form per pattern text. A
 * CompiledPattern owns its code and, after the one-time JIT step, only reads it, while the working
 * state of a match comes from threadMatchData, so threads can share one pattern. PatternCache
 * hands out references to such patterns and holds its lock only around the map.
 */
#include "pattern.h"

#include "thread_match_data.h"
#include "utf8.h"
#include "zentok/translate.h"

namespace zentok::engine {

CompiledPattern::CompiledPattern(std::string_view pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                          PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!code_) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw TableError("pattern \"" + std::string(pattern) + "\" does not compile: " +
                         reinterpret_cast<const char*>(message));
    }
}

CompiledPattern::~CompiledPattern() { pcre2_code_free(code_); }

// Copies the gaps between matches and puts `replacement` in place of each match: "b" to "X" in
// "abcbd" gives "aXcXd", with begin 1 and keptTail 1. `out` is cleared while `text` is still being
// read, so `text` must not view it.
bool CompiledPattern::replaceAll(std::string_view text, std::string_view replacement, std::string& out,
                                 Rewrite& rewrite) const {
    // JIT is only a speed-up; the interpreter gives the same answers.
    std::call_once(jitCompiled_, [this] { pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE); });
    pcre2_match_data* md = threadMatchData();
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    bool matched = false;
    std::size_t copied = 0;  // text[0, copied) is already in `out`
    std::size_t from = 0;
    std::size_t lastMatchEnd = std::string_view::npos;
    // `<=` allows an empty match at the very end: "b*" to "X" in "abc" gives "XaXcX", the last X
    // from offset 3, while the empty match at 2, right behind "b", is dropped.
    while (from <= text.size()) {
        int rc = pcre2_match(code_, subject, text.size(), from, 0, md, nullptr);
        if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) rc = PCRE2_ERROR_NOMATCH;  // no limits are set
        if (rc == PCRE2_ERROR_NOMATCH) break;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
        std::size_t start = ov[0], end = ov[1];
        if (start == end && start == lastMatchEnd) {
            // An empty match right behind the previous match would repeat it.
        } else {
            if (!matched) {
                out.clear();
                matched = true;
                rewrite.begin = start;
            }
            out.append(text, copied, start - copied);
            out.append(replacement);
            copied = end;
            lastMatchEnd = end;
        }
        if (end > start) {
            from = end;
        } else {
            if (start >= text.size()) break;
            // An empty match consumes nothing, so the search steps over a whole character; staying
            // put would loop forever, and a single byte could land inside a character.
            from = start + sequenceLength(text, start);
        }
    }
    if (!matched) return false;
    out.append(text, copied);
    rewrite.keptTail = text.size() - copied;
    return true;
}

std::string CompiledPattern::replaceAll(std::string_view text, std::string_view replacement) const {
    std::string out;
    Rewrite rewrite;
    if (!replaceAll(text, replacement, out, rewrite)) out = text;
    return out;
}

const CompiledPattern& PatternCache::get(const std::string& pattern) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = patterns_.find(pattern); it != patterns_.end()) return *it->second;
    }
    // Compiled outside the lock; if two threads race, the first stored wins
    // and both compiled forms are equivalent anyway.
    auto compiled = std::make_shared<const CompiledPattern>(pattern);
    std::lock_guard lock(mutex_);
    // emplace leaves an existing entry alone, so references already handed out stay valid and the
    // losing copy is freed.
    return *patterns_.emplace(pattern, std::move(compiled)).first->second;
}

std::size_t PatternCache::size() const {
    std::lock_guard lock(mutex_);
    return patterns_.size();
}

}  // namespace zentok::engine

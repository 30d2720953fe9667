#pragma once
// Compiled regular expressions (PCRE2, matching on code points) and the
// process-wide cache that compiles each pattern text once.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace zentok::engine {

// Where a replacement changed a text: the first `begin` bytes and the last
// `keptTail` bytes of its result are those of the text it was given.
struct Rewrite {
    std::size_t begin = 0;
    std::size_t keptTail = 0;
};

class CompiledPattern {
public:
    // Throws TableError naming the pattern when it does not compile.
    explicit CompiledPattern(std::string_view pattern);
    ~CompiledPattern();
    CompiledPattern(const CompiledPattern&) = delete;
    CompiledPattern& operator=(const CompiledPattern&) = delete;

    // Writes `text` with every match replaced by `replacement`, taken
    // literally, into `out` and returns true; returns false, leaving `out`
    // alone, when nothing matches. Matches are taken leftmost first and never
    // overlap. Bytes that are not UTF-8 never match and pass through. Safe to
    // call from many threads at once.
    bool replaceAll(std::string_view text, std::string_view replacement, std::string& out, Rewrite& rewrite) const;

    // The same, returning the result.
    std::string replaceAll(std::string_view text, std::string_view replacement) const;

private:
    pcre2_real_code_8* code_;
    // Compiled to machine code on first use: most rules are matched without
    // the regex engine and never need it.
    mutable std::once_flag jitCompiled_;
};

// Maps a pattern text to its compiled form. Entries are never evicted, so the
// pointers it hands out stay valid for the life of the cache.
class PatternCache {
public:
    const CompiledPattern& get(const std::string& pattern);
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const CompiledPattern>, std::less<>> patterns_;
};

}  // namespace zentok::engine

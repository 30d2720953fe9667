#pragma once
// The transliteration engine's public interface: one word in, its Chinese
// form, notes and stage-by-stage trace out. Knows nothing of HTTP.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zentok {

// A word the scheme refuses. The values are fixed objects, one a screening
// set of screening.txt and one for a word longer than kLongestWord; compare
// by address or by `id`. A refused word may still carry notes: a line of
// several words gets its form word by word.
struct ScreeningError {
    std::string_view id;       // "spelling", "quote", "stigma", "cyrillic", "digit", "length"
    std::string_view message;  // the fixed Chinese sentence shown to the user
};

struct Translation {
    std::string translated;
    std::optional<std::vector<std::string>> notes;  // absent when no note applies
    std::optional<std::vector<std::string>> trace;  // each stage's output, in order; absent
                                                    // for a special input or an error
    const ScreeningError* error = nullptr;
    // What two of the notes advise, for a caller that compares a form chosen
    // elsewhere with this one (a name index's check) and must not read the
    // notes' wording: the old name a note offers (empty when none; it lives
    // as long as the program), and whether a note advises 翁 for the final
    // 昂 of a man's name.
    std::string_view oldName;
    bool finalAngNote = false;
};

// Longer words are refused (error "length") before anything reads them: a
// name is a few dozen bytes, a line of several names a few hundred, and
// bounding the word bounds what any word can cost, however it was built to
// make normalisation or the stages work hard.
inline constexpr std::size_t kLongestWord = 4096;  // bytes

// Thrown while the built-in tables are read when one is malformed.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses every built-in table and compiles every pattern. Call once at
// start-up, before the first Translate. Nothing when the engine is ready;
// else why it cannot start (a malformed built-in table: "replace set
// invalid!" and the file), which every program reports and stops on.
std::optional<std::string> InitializeEngine();

// Never throws and never fails, whatever bytes `word` holds. Initialises the
// engine on first use if InitializeEngine was not called.
Translation Translate(std::string_view word);

// Translates one word after another for a caller that shows only the Chinese
// form, the notes and the error, such as a filter over a long list: it writes
// no trace, and keeps its working texts from one word to the next, so that a
// long list costs no allocation per word and stage. One object per thread.
class ListTranslator {
public:
    ListTranslator();
    ~ListTranslator();
    ListTranslator(const ListTranslator&) = delete;
    ListTranslator& operator=(const ListTranslator&) = delete;

    // As zentok::Translate without the trace. The answer stays valid until
    // the next call.
    const Translation& Translate(std::string_view word);

private:
    struct Buffers;
    std::unique_ptr<Buffers> buffers_;
    Translation last_;
};

}  // namespace zentok

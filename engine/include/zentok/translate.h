#pragma once
// The transliteration engine's public interface: one word in, its Chinese
// form, notes and stage-by-stage trace out. Knows nothing of HTTP.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zentok {

// A word the scheme refuses. The four values are fixed objects; compare by
// address or by `id`.
struct ScreeningError {
    std::string_view id;       // "spelling", "quote", "stigma", "cyrillic"
    std::string_view message;  // the fixed Chinese sentence shown to the user
};

struct Translation {
    std::string translated;
    std::optional<std::vector<std::string>> notes;  // absent when no note applies
    std::optional<std::vector<std::string>> trace;  // the nine stage outputs; absent
                                                    // for a special input or an error
    const ScreeningError* error = nullptr;
};

// Thrown by InitializeEngine when a built-in table is malformed.
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses every built-in table and compiles every pattern. Call once at
// start-up, before the first Translate; later calls do nothing. Throws
// TableError ("replace set invalid!" for a malformed table text).
void InitializeEngine();

// Never throws and never fails, whatever bytes `word` holds. Initialises the
// engine on first use if InitializeEngine was not called.
Translation Translate(std::string_view word);

}  // namespace zentok

#pragma once
// What the stages left untranslated: any character of the translation that
// is not a Chinese character is named in a note, so that nothing the scheme
// does not know is passed on without a sign.
#include <optional>
#include <string>
#include <string_view>

namespace zentok::engine {

// The note naming, once each and in order, the characters of `translated`
// that are not Chinese characters, with their code points, the first eight
// of them and "等" after; a byte that is not UTF-8 is named by its value.
// Absent when there is none.
std::optional<std::string> untranslatedNote(std::string_view translated);

// `translated` without the sentence punctuation at its end (.,;:!? and their
// full-width forms, and the ideographic comma and full stop): a name copied
// out of running text brings the mark that follows it, and no name ends in
// one, so the old-name lookup looks past it.
std::string_view withoutTrailingPunctuation(std::string_view translated);

}  // namespace zentok::engine

#pragma once
// PCRE2 match data of the calling thread, made on its first use and freed
// when the thread ends: compiled patterns are shared by all threads and never
// written to, so each thread matches into its own data.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace zentok::engine {

pcre2_match_data* threadMatchData();

}  // namespace zentok::engine

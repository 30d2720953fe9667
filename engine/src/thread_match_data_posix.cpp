/*
 * Gives each thread its own match data through a thread_local holder that frees it.
 */
#include "thread_match_data.h"

namespace zentok::engine {
namespace {

struct MatchData {
    // One offset pair: room for the whole match's bounds, not for captured groups.
    pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
    ~MatchData() { pcre2_match_data_free(data); }
};

}  // namespace

pcre2_match_data* threadMatchData() {
    thread_local MatchData md;
    return md.data;
}

}  // namespace zentok::engine

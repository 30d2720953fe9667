#pragma once
// The name index's routes: POST /name-index reads a file's bytes by the one
// set of rules the command line uses; POST /check-forms checks chosen forms
// against the scheme's, as the page's list changes.
#include <cstdint>

#include "http/beast.h"
#include "http/handler.h"
#include "name_index/name_index_file.h"

namespace zentok::host {

// The body of /name-index is a whole file: its own bound, the file's.
inline constexpr std::uint64_t nameIndexBodyLimit = nameIndexByteLimit;

// The file's rows, or why it cannot be read (name_index/name_index_json.h).
// The body is the file's bytes as application/octet-stream (415 otherwise:
// a type that no page of another site may send without asking first).
Answer nameIndexAnswer(const HttpRequest& req);

// {"Words":[...],"Forms":[...]}: one check for each pair. 400 for a body that
// is not such a record, 413 past the bounds of a /translate-all request.
Answer checkFormsAnswer(const HttpRequest& req);

}  // namespace zentok::host

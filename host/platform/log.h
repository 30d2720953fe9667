#pragma once
// The server's levelled log on standard output. Only error and fatal records
// pass; a windowless program's output is seen by no one but a developer who
// starts it from a console.
#include <string_view>

namespace zentok::host {

enum class LogLevel { debug, info, warn, error, fatal };

inline constexpr LogLevel logThreshold = LogLevel::error;

// One record with its time and level, written only at or above the threshold.
void logRecord(LogLevel level, std::string_view message);

// Text written as it is, whatever the threshold (the recovery layer's record).
void logVerbatim(std::string_view text);

}  // namespace zentok::host

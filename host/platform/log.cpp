#include "platform/log.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace zentok::host {
namespace {

std::mutex outputLock;

void write(std::string_view text) {
    // One lock around write and flush keeps records of concurrent
    // connections whole, and the flush gets them out before an abrupt exit.
    std::lock_guard lock(outputLock);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// The calendar arithmetic of <chrono> rather than gmtime, whose thread-safe
// form differs between systems.
std::string utcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return stamp;
}

std::string_view levelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug: return "DEBUG";
    case LogLevel::info: return "INFO";
    case LogLevel::warn: return "WARN";
    case LogLevel::error: return "ERROR";
    case LogLevel::fatal: return "FATAL";
    }
    return "?";
}

}  // namespace

void logRecord(LogLevel level, std::string_view message) {
    if (level < logThreshold) return;
    std::string record = utcStamp();
    record += ' ';
    record += levelName(level);
    record += ' ';
    record += message;
    record += '\n';
    write(record);
}

void logVerbatim(std::string_view text) { write(text); }

}  // namespace zentok::host

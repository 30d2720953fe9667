#include "log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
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
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string record = stamp;
    record += ' ';
    record += levelName(level);
    record += ' ';
    record += message;
    record += '\n';
    write(record);
}

void logVerbatim(std::string_view text) { write(text); }

}  // namespace zentok::host

/*
 * Writes messages to standard error, dropping those below a process-wide threshold. The threshold
 * is atomic and read before the mutex is taken, so a dropped message costs no lock.
 */
#include "server/util/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace srv {
namespace {
std::atomic<int> gLevel{static_cast<int>(LogLevel::Info)};
std::mutex gMutex;
const char* levelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
    }
    return "?";
}
} // namespace

void setLogLevel(LogLevel level) { gLevel = static_cast<int>(level); }
LogLevel logLevel() { return static_cast<LogLevel>(gLevel.load()); }

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    // The match is exact and in lower case: "warn" parses, "WARN" gives none.
    for (auto l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error, LogLevel::Off})
        if (name == levelName(l)) return l;
    return std::nullopt;
}

void log(LogLevel level, std::string_view msg) {
    // As a threshold, Off (4) lies above Error (3) and silences the log; as a message's own level
    // it is dropped too.
    if (level == LogLevel::Off || static_cast<int>(level) < gLevel.load()) return;
    std::lock_guard lock(gMutex);
    // A view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "[server %s] %.*s\n", levelName(level), static_cast<int>(msg.size()), msg.data());
}

} // namespace srv

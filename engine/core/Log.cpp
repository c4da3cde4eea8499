/*
 * Filters messages by one process-wide level and prints the rest to standard error under a mutex,
 * so that lines from different threads do not interleave.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace eng {
namespace {
LogLevel g_level = LogLevel::Info;
std::mutex g_mutex;
std::set<std::string> g_seen;
const char* name(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    default: return "";
    }
}
} // namespace

void setLogLevel(LogLevel level) { g_level = level; }
LogLevel logLevel() { return g_level; }

void log(LogLevel level, std::string_view msg) {
    if (level < g_level || level == LogLevel::Off) return;
    std::lock_guard lock(g_mutex);
    std::fprintf(stderr, "[%s] %.*s\n", name(level), static_cast<int>(msg.size()), msg.data());
}

void logWarnOnce(std::string_view msg) {
    {
        // The lock ends with this block because logWarn takes the same non-recursive mutex. The
        // text is remembered even while warnings are filtered out, so lowering the level later
        // does not bring it back.
        std::lock_guard lock(g_mutex);
        if (!g_seen.emplace(msg).second) return;
    }
    logWarn(msg);
}

} // namespace eng

#pragma once
// The server's log, to standard error. Callers pass only what is safe to keep: never a customer
// number, a data-transfer code or a request body.
#include <optional>
#include <string_view>

namespace srv {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void setLogLevel(LogLevel level);
LogLevel logLevel();
std::optional<LogLevel> parseLogLevel(std::string_view name);
void log(LogLevel level, std::string_view msg);
inline void logDebug(std::string_view m) { log(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { log(LogLevel::Info, m); }
inline void logWarn(std::string_view m) { log(LogLevel::Warn, m); }
inline void logError(std::string_view m) { log(LogLevel::Error, m); }

} // namespace srv

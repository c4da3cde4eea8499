#pragma once
// Diagnostics to standard error only (there is no log file). Never log customer numbers,
// data-transfer codes or request bodies.
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

void setLogLevel(LogLevel level);
LogLevel logLevel();
void log(LogLevel level, std::string_view msg);
inline void logDebug(std::string_view m) { log(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { log(LogLevel::Info, m); }
inline void logWarn(std::string_view m) { log(LogLevel::Warn, m); }
inline void logError(std::string_view m) { log(LogLevel::Error, m); }
// Logs a warning the first time this exact text is seen, then stays quiet.
void logWarnOnce(std::string_view msg);

} // namespace eng

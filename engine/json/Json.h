#pragma once
// JSON without exceptions: parsing gives none on bad text (or text nested past vn::wire::kMaxJsonDepth); getters tolerate numbers sent as text
// and missing members (the server and old files are not always consistent).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::json;

std::optional<Json> parseJson(std::string_view text);
// Compact text; invalid UTF-8 is replaced rather than thrown.
std::string dumpJson(const Json& value);

// A number, a boolean or numeric text ("12", " 3.5 ") as a real; anything else gives none.
std::optional<double> numberOf(const Json& value);
// As numberOf, truncated toward zero and clamped to the 64-bit range.
std::optional<int64_t> integerOf(const Json& value);

double toReal(const Json& value, double fallback = 0.0);
int64_t toInt(const Json& value, int64_t fallback = 0);
// Text as is; numbers in their shortest decimal form; booleans "true"/"false"; others the fallback.
std::string toText(const Json& value, std::string_view fallback = "");
bool toBool(const Json& value, bool fallback = false);

// Member of an object, or null when the value is not an object or lacks the key.
const Json* member(const Json& object, std::string_view key);
double getReal(const Json& object, std::string_view key, double fallback = 0.0);
int64_t getInt(const Json& object, std::string_view key, int64_t fallback = 0);
std::string getText(const Json& object, std::string_view key, std::string_view fallback = "");
bool getBool(const Json& object, std::string_view key, bool fallback = false);

// Shortest decimal text of a real that reads back to the same value (1 -> "1", 1.5 -> "1.5").
std::string shortestDecimal(double v);

} // namespace eng

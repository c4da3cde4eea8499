#pragma once
// Text checks on outside input.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

// Number of code points of valid UTF-8 text; none when the bytes are not valid UTF-8.
std::optional<size_t> utf8Length(std::string_view s);
std::string trim(std::string_view s);
std::string toUpperAscii(std::string_view s);
// Escapes text for HTML element content and attribute values.
std::string htmlEscape(std::string_view s);
// Compares without leaking where the first difference is.
bool constantTimeEquals(std::string_view a, std::string_view b);

} // namespace srv

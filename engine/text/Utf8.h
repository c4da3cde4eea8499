#pragma once
// Minimal UTF-8 decoding/encoding; malformed bytes decode to U+FFFD so layout never stalls.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::u32string decodeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(std::u32string_view s);

} // namespace eng

#pragma once
// Numbers as the game shows them.
#include <cstdint>
#include <string>

namespace eng {

// 1234567 -> "1,234,567"; negative numbers keep their sign.
std::string withThousands(int64_t value, char separator = ',');

} // namespace eng

#include "engine/device/NumberFormat.h"

namespace eng {

std::string withThousands(int64_t value, char separator) {
    // Through unsigned so the most negative value has a magnitude.
    const bool neg = value < 0;
    uint64_t mag = neg ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    std::string digits = std::to_string(mag);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return neg ? "-" + out : out;
}

} // namespace eng

#pragma once
// Secrets from the kernel's CSPRNG (getrandom): customer numbers, data-transfer codes, file names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

class SecureRandom {
public:
    // Fills buf; false only when the kernel refuses (never silently weak).
    static bool fill(void* buf, size_t len);
    // len characters drawn uniformly from alphabet (rejection sampling, no modulo bias).
    static std::optional<std::string> token(size_t len, std::string_view alphabet);
    // A customer number: 24 letters and digits, about 143 bits.
    static std::optional<std::string> customerNumber();
    static std::optional<uint64_t> u64();
};

inline constexpr std::string_view kAlnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

} // namespace srv

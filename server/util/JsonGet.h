/*
 * Reads one field of a JSON object by key, giving an empty string or no value when the object, key
 * or type does not fit.
 */
#pragma once
// Non-throwing reads of trusted-but-unchecked JSON (settings, stored rows).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace srv {

// The caller cannot tell a missing key from a stored empty string.
inline std::string jsonText(const nlohmann::json& obj, std::string_view key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number, or its decimal text; none otherwise.
inline std::optional<int64_t> jsonInt(const nlohmann::json& obj, std::string_view key) {
    if (!obj.is_object()) return std::nullopt;
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // The bound lies just below 2^53, where a double still holds whole numbers exactly and the
        // cast fits int64_t.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e15) return std::nullopt;
        // Rounds down, not toward zero: -2.5 gives -3.
        return static_cast<int64_t>(std::floor(d));
    }
    if (it->is_string()) {
        const auto s = it->get<std::string>();
        int64_t v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be used up: "12x" stops at the x and gives none.
        if (!s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size()) return v;
    }
    return std::nullopt;
}

} // namespace srv

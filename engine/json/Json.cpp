/*
 * Parses and writes JSON and reads loosely typed values from it without throwing on bad text.
 * numberOf and integerOf do the conversions and give none when a value has no numeric reading;
 * toReal and toInt turn that into the caller's fallback. The get functions look the key up with
 * member first, so a missing key and an unusable value both end in the same fallback.
 */
#include "engine/json/Json.h"

#include "common/JsonDepth.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace eng {

std::optional<Json> parseJson(std::string_view text) {
    // Depth is checked on the raw text before a tree exists, since dumping a tree recurses once
    // per level.
    if (!vn::wire::nestingWithin(text)) return std::nullopt;
    // The last argument turns exceptions off; a syntax error then yields a discarded value, tested
    // below.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string dumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<double> numberOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (!value.is_string()) return std::nullopt;
    const auto& s = value.get_ref<const std::string&>();
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (b == e) return std::nullopt;
    std::string t = s.substr(b, e - b);
    // std::from_chars accepts a leading minus but no plus, so "+3" has to lose its sign first.
    if (t[0] == '+') t.erase(0, 1);
    double v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used, so "12px" gives none. from_chars also reads "inf" and "nan",
    // which the finite test turns away.
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> integerOf(const Json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                       ? std::numeric_limits<int64_t>::max()
                       : static_cast<int64_t>(u);
        }
        return value.get<int64_t>();
    }
    if (value.is_string()) {
        // Exact integers in text keep all 64 bits.
        const auto& s = value.get_ref<const std::string&>();
        // Going through a double would turn "9007199254740993" into 9007199254740992. Text that is
        // not a plain integer, such as " 3.5 ", falls through to numberOf and becomes 3.
        int64_t v = 0;
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return v;
    }
    auto d = numberOf(value);
    if (!d) return std::nullopt;
    const double t = std::trunc(*d);
    // This bound is 2^63, one above the largest int64_t. Casting a double outside the range is
    // undefined, so both ends are clamped before the cast.
    if (t >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (t <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

double toReal(const Json& value, double fallback) { return numberOf(value).value_or(fallback); }
int64_t toInt(const Json& value, int64_t fallback) { return integerOf(value).value_or(fallback); }

std::string shortestDecimal(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    // Whole values below 1e15 are printed as plain digits; to_chars may choose an exponent, as it
    // does for 1e15, which becomes "1e+15".
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}

std::string toText(const Json& value, std::string_view fallback) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Dumped directly, not through a double, so large integers keep every digit.
    if (value.is_number_integer()) return value.dump();
    if (value.is_number()) return shortestDecimal(value.get<double>());
    return std::string(fallback);
}

// Text is matched against a few exact spellings and not read as a number: the number 2 is true,
// while the text "2" or "True" gives the fallback.
bool toBool(const Json& value, bool fallback) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "true" || s == "TRUE" || s == "1") return true;
        if (s == "false" || s == "FALSE" || s == "0" || s.empty()) return false;
        return fallback;
    }
    if (value.is_number()) return value.get<double>() != 0.0;
    return fallback;
}

const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // Points into the object itself, so it is valid only while that object lives and the member is
    // not removed.
    return it == object.end() ? nullptr : &*it;
}

double getReal(const Json& object, std::string_view key, double fallback) {
    const Json* m = member(object, key);
    return m ? toReal(*m, fallback) : fallback;
}
int64_t getInt(const Json& object, std::string_view key, int64_t fallback) {
    const Json* m = member(object, key);
    return m ? toInt(*m, fallback) : fallback;
}
std::string getText(const Json& object, std::string_view key, std::string_view fallback) {
    const Json* m = member(object, key);
    return m ? toText(*m, fallback) : std::string(fallback);
}
bool getBool(const Json& object, std::string_view key, bool fallback) {
    const Json* m = member(object, key);
    return m ? toBool(*m, fallback) : fallback;
}

} // namespace eng

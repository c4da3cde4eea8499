/*
 * Converts native call values by testing the variant's alternatives in turn; what does not convert
 * gives an empty text or the caller's fallback.
 */
#include "engine/native/NativeValue.h"

#include <charconv>
#include <cmath>

#include "engine/json/Json.h"

namespace eng {

std::string nativeText(const NativeValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) return shortestDecimal(*d);
    return "";
}

int64_t nativeInt(const NativeValue& v, int64_t fallback) {
    if (auto* i = std::get_if<int64_t>(&v)) return *i;
    // Truncates toward zero, so -2.7 gives -2; NaN and infinities take the fallback, as casting
    // them is undefined.
    if (auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? static_cast<int64_t>(std::trunc(*d)) : fallback;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        int64_t out = 0;
        const auto [p, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        // The whole text must parse: "12" gives 12, while "12px", " 12" and out-of-range numbers
        // give the fallback.
        if (ec == std::errc() && p == s->data() + s->size() && !s->empty()) return out;
    }
    return fallback;
}

bool nativeBool(const NativeValue& v, bool fallback) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* s = std::get_if<std::string>(&v)) {
        // Just these spellings count; "True" or "1" as text gives the fallback.
        if (*s == "true" || *s == "TRUE") return true;
        if (*s == "false" || *s == "FALSE") return false;
        return fallback;
    }
    if (auto* i = std::get_if<int64_t>(&v)) return *i != 0;
    return fallback;
}

const NativeValue& argAt(const NativeArgs& args, size_t i) {
    // Static, so the returned reference outlives the call.
    static const NativeValue null;
    return i < args.size() ? args[i] : null;
}

} // namespace eng

#pragma once
// Values passed to and returned from native extension functions: null, Boolean, integer, real, text.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using NativeValue = std::variant<std::monostate, bool, int64_t, double, std::string>;
using NativeArgs = std::vector<NativeValue>;

inline bool isNull(const NativeValue& v) { return std::holds_alternative<std::monostate>(v); }
// Text of a value: texts as they are, numbers in decimal, Booleans "true"/"false", null "".
std::string nativeText(const NativeValue& v);
// Integer of a value: numbers truncated, numeric texts parsed, anything else the fallback.
int64_t nativeInt(const NativeValue& v, int64_t fallback = 0);
bool nativeBool(const NativeValue& v, bool fallback = false);
// Argument i, or null when the call passed fewer.
const NativeValue& argAt(const NativeArgs& args, size_t i);

} // namespace eng

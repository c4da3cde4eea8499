/*
 * Turns a cell's text into a number: NULL gives zero, and integer text that does not parse whole,
 * such as 12.7, goes through strtod and is cut to 12.
 */
#include "server/store/Store.h"

#include <charconv>
#include <cstdlib>

namespace srv {

int64_t DbRow::integer(size_t i) const {
    if (isNull(i)) return 0;
    const std::string& s = *cols_[i];
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return v;
    return static_cast<int64_t>(std::strtod(s.c_str(), nullptr));
}

double DbRow::real(size_t i) const {
    if (isNull(i)) return 0.0;
    return std::strtod(cols_[i]->c_str(), nullptr);
}

} // namespace srv

#pragma once
// The four-digit suffix of a picture's frame: "0000" for frame 0.
#include <cstdio>
#include <string>

namespace vn {

inline std::string frameName(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n < 0 ? 0 : n);
    return buf;
}

} // namespace vn

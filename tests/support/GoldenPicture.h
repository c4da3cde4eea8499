#pragma once
// Comparing a rendered picture with a stored golden one, with a small tolerance for rounding
// differences along edges between library builds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Bitmap.h"

namespace goldentest {

inline int channelDiff(uint32_t a, uint32_t b) {
    int m = 0;
    for (int s = 0; s < 32; s += 8) m = std::max(m, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    return m;
}

// Pixels of two same-sized pictures whose channels differ by more than `tolerance`.
inline int differingPixels(const eng::Bitmap& a, const eng::Bitmap& b, int tolerance = 6) {
    int off = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (channelDiff(a.get(x, y), b.get(x, y)) > tolerance) ++off;
    return off;
}

} // namespace goldentest

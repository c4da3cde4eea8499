#pragma once
// CPU bitmaps: start logos, screen masks and the four room backgrounds.
#include "GenContext.h"

namespace gen {

bool generateBitmaps(GenContext& ctx);

} // namespace gen

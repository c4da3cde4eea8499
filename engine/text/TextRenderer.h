#pragma once
// Draws a finished layout into a transparent bitmap the size of its box.
#include "engine/core/Bitmap.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

#include <string_view>

namespace eng {

Bitmap renderText(const TextLayout& layout, std::string_view fontName, FontLibrary& fonts);

} // namespace eng

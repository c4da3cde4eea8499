#pragma once
// PNG files of CPU bitmaps (screenshots, test read-back).
#include <optional>
#include <string>

#include "engine/core/Bitmap.h"

namespace eng {

bool writePngFile(const Bitmap& bitmap, const std::string& path);
std::optional<Bitmap> readPngFile(const std::string& path);

} // namespace eng

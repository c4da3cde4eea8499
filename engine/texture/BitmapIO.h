#pragma once
// PNG/JPEG decoding and PNG writing for textures and picture checks.
#include "engine/core/Bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace eng {

std::optional<Bitmap> decodeImage(std::span<const uint8_t> bytes);
std::optional<Bitmap> loadImageFile(const std::string& path);
bool savePng(const Bitmap& bmp, const std::string& path);

} // namespace eng

#pragma once
// Uploaded pictures are decoded and written anew, so that what the server serves is a plain PNG
// of its own making: 8-bit RGBA, no chunk but IHDR, IDAT and IEND, whatever the upload carried.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

// Reads non-interlaced PNGs of 8-bit grey, grey with alpha, RGB and RGBA, and palette pictures
// of 1, 2, 4 or 8 bits; none for anything else, a side above maxSide, or damaged data.
std::optional<std::string> recodePng(std::string_view bytes, uint32_t maxSide);

} // namespace srv

#pragma once
// Uploaded pictures are decoded and written anew with libpng, so that what the server serves is a
// plain PNG of its own making: 8-bit RGBA and its colour space, nothing else the upload carried.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

// Reads every PNG layout (any depth, grey, RGB, palette, with or without alpha, interlaced);
// none for a side above maxSide, known before any pixel is decoded, or for damaged data.
// Takes bytes whose chunk structure PictureStore::checkPng accepted: libpng sizes its buffers by
// the chunk lengths it reads.
std::optional<std::string> recodePng(std::string_view bytes, uint32_t maxSide);

} // namespace srv

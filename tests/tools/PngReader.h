#pragma once
// Minimal PNG decoder for the asset tests (8-bit RGB/RGBA, not interlaced): enough to check generated pictures.
#include <cstddef> // Bitmap.h uses size_t

#include "engine/core/Bitmap.h"

#include <filesystem>
#include <optional>
#include <string>

namespace testutil {

std::optional<eng::Bitmap> readPng(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace testutil

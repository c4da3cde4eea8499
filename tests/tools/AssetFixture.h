#pragma once
// Shared reading of the generated asset tree and the recipe lists for the asset tests.
#include <cstddef> // Bitmap.h uses size_t

#include "engine/core/Bitmap.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testutil {

inline const std::filesystem::path kAssetDir = VN_ASSET_DIR;
inline const std::filesystem::path kSourceDir = VN_SOURCE_DIR;
inline const std::filesystem::path kRecipeDir = kSourceDir / "tools/assetgen/recipes";

nlohmann::json readJson(const std::filesystem::path& path);
// A generated picture decoded by the engine's own picture code, as the game reads it.
std::optional<eng::Bitmap> readPng(const std::filesystem::path& path, std::string* error = nullptr);

// atlases.json merged with atlases/*.json: a list of atlas objects, each with all its pictures; discarded on error.
nlohmann::json atlasRecipes();

struct SubRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct LoadedAtlas {
    std::string picture;
    std::string xml;
    std::string error;                  // empty when the atlas loaded
    std::optional<eng::Bitmap> image;
    std::map<std::string, SubRect> rects; // by full name
};

// Loads one atlas pair from the output folder; fills error on any problem. Without decoding only the names and
// rectangles are read (the picture is not checked).
LoadedAtlas loadAtlas(const std::string& picture, const std::string& xml, bool decode = true);

// The frame names a recipe picture must produce, independent of the generator's own code.
std::vector<std::string> expectedFrames(const nlohmann::json& picture);

// Frames of stem among names: stem followed by exactly four digits.
std::set<std::string> framesOfStem(const std::map<std::string, SubRect>& rects, const std::string& stem);

} // namespace testutil

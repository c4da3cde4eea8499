#pragma once
// The picture recipes (recipes/atlases.json) and the frame names each one expands to.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gen {

inline constexpr int kLanguageCount = 3; // frame order: Korean, English, Japanese
inline constexpr const char* kLanguages[kLanguageCount] = {"ko", "en", "ja"};

struct Colour {
    double r = 1, g = 1, b = 1, a = 1;
    static std::optional<Colour> parse(const std::string& hex); // "#rrggbb" or "#rrggbbaa"
    Colour mix(const Colour& o, double t) const;
    Colour lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Colour darker(double t) const { return mix({0, 0, 0, a}, t); }
};

// Caption in each language (all three equal for a caption without language).
using Caption = std::vector<std::string>;

struct PictureState {
    std::string id;
    Caption text;                 // empty when the state carries no caption
    std::optional<Colour> colour; // overrides the picture's colour
};

enum class FrameScheme { Single, Lang, LangStates, States, Digits, Seq };

struct PictureRecipe {
    std::string stem;
    std::string kind;
    std::string glyph;
    std::string shape;
    int width = 0;
    int height = 0;
    Colour colour;
    Colour outline{0, 0, 0, 1};
    FrameScheme frames = FrameScheme::Single;
    Caption text;
    std::vector<PictureState> states;
    int count = 1;
    std::vector<int> indices;        // Seq: explicit frame numbers instead of 0..count-1
    int offset = 0;                  // kind-specific shift (e.g. stars shown = frame + offset)
    std::vector<std::string> texts;  // per frame, for Seq
    std::vector<std::string> glyphs; // per frame, for Seq (falls back to glyph)
    std::vector<Colour> colours;     // per frame, for Seq (falls back to colour)
};

// One frame to draw: the full name and what varies in it.
struct FrameSpec {
    std::string name;   // stem + four digits
    int index = 0;      // frame number
    int language = -1;  // 0..2, or -1 when the frame is the same in every language
    int state = -1;     // index into states, or -1
    std::string text;   // caption of this frame (may be empty)
    Colour colour;      // main colour of this frame
    std::string glyph;  // symbol of this frame (may be empty)
};

struct AtlasRecipe {
    std::string picture; // PNG stem
    std::string xml;     // XML stem
    std::string getter;
    std::string group;
    std::vector<PictureRecipe> pictures;
};

struct AtlasRecipes {
    std::vector<AtlasRecipe> atlases;
};

// Reads recipesDir/atlases.json, then recipesDir/atlases/*.json, which may add pictures to atlases named before.
std::optional<AtlasRecipes> loadAtlasRecipes(const std::filesystem::path& recipesDir, std::string* error);
std::vector<FrameSpec> expandFrames(const PictureRecipe& recipe);
std::string frameName(const std::string& stem, int index);

} // namespace gen

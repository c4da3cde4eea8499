#pragma once
// The game's pictures: atlases built on first use from the embedded assets and freed by group,
// whole-picture textures, classic bitmaps and the content scale factor. Freeing only drops this
// registry's hold: an image still on screen keeps its pixels until it goes.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Bitmap.h"
#include "engine/texture/Texture.h"
#include "engine/texture/TextureAtlas.h"

namespace vn {

class Assets {
public:
    // The frame suffix of the run's language: "0000" Korean, "0002" Japanese, "0001" otherwise.
    static std::string langFrame();
    // The run's language as a frame slot: Korean 0, English 1, Japanese 2.
    static int langSlot();

    // A new picture, text or byte instance of an embedded asset.
    static std::optional<eng::Bitmap> create(const std::string& name);
    static std::optional<std::string> createText(const std::string& name);

    // The texture of a whole embedded picture, cached until its atlas group is freed or the
    // content scale changes. A placeholder (not cached) when the name is unknown.
    static eng::Texture getTexture(const std::string& name);

    static eng::TextureAtlas& getIntro();
    static eng::TextureAtlas& getGame();
    static eng::TextureAtlas& getVuviduAddon();
    static eng::TextureAtlas& getPopupCommon();
    static eng::TextureAtlas& getPopupGame();
    static eng::TextureAtlas& getPopupGame2();
    static eng::TextureAtlas& getPopupShop();
    static eng::TextureAtlas& getPopupContest();
    static eng::TextureAtlas& getParticle();
    static eng::TextureAtlas& getContestSlam();
    static eng::TextureAtlas& getContestRun();
    static eng::TextureAtlas& getAttend();
    static eng::TextureAtlas& getPremium();
    static eng::TextureAtlas& getAdfree();
    // Is the atlas of that picture built now (tests, memory checks).
    static bool isBuilt(const std::string& picture);

    // Frees the atlases of a group ("game", "popup_game", ...); unknown or unbuilt: nothing.
    static void removeTextureAtlas(const std::string& group);

    // Classic bitmaps (logo, masks, room backgrounds), cached by name; null when unknown.
    static std::shared_ptr<const eng::Bitmap> getBitmap(const std::string& name);
    static void removeBitmap(const std::string& name);
    static bool hasBitmap(const std::string& name);

    static int contentScaleFactor();
    // Drops every cached texture; below 1.5 stores 1, else 2.
    static void setContentScaleFactor(double v);
};

} // namespace vn

/*
 * Builds the game's atlases, textures and bitmaps from embedded assets on first request and keeps
 * them in one store per game context. An atlas getter goes through atlas(), which takes the
 * picture from getTexture and the XML from the embeds, so an atlas and the texture cache share the
 * same pixels. Freeing a group therefore has to clear both places.
 */
#include "Assets.h"

#include <array>
#include <map>

#include "AssetEmbeds_1x.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/core/Log.h"

namespace vn {

namespace {

struct AtlasSlot {
    const char* picture;
    const char* xml;
    const char* group;   // "" = never freed
};

// Values index both kSlots and AssetStore::atlases, so the order must match the rows of kSlots.
enum Slot { kIntro, kGame, kAddon, kPopupCommon, kPopupGame, kPopupGame2, kPopupShop, kPopupContest,
            kParticle, kSlam, kRun, kAttend, kPremium, kAdfree, kSlotCount };

// A row too few would still compile and leave null names at the end. Rows may share a group:
// "popup_game" frees two atlases.
constexpr std::array<AtlasSlot, kSlotCount> kSlots{{
    {"AtlasTextureIntro1", "AtlasTextureIntroXml1", "intro"},
    {"AtlasTextureGame1", "AtlasTextureGameXml1", "game"},
    {"AtlasTextureVuviduAddon", "AtlasTextureVuviduAddonXml", "vuvidu_addon"},
    {"AtlasTexturePopupCommon", "AtlasTexturePopupCommonXml", "popup_common"},
    {"AtlasTexturePopupGame", "AtlasTexturePopupGameXml", "popup_game"},
    {"AtlasTexturePopupGame2", "AtlasTexturePopupGameXml2", "popup_game"},
    {"AtlasTexturePopupShop", "AtlasTexturePopupShopXml", "popup_shop"},
    {"AtlasTexturePopupContest", "AtlasTexturePopupContestXml", "popup_contest"},
    {"AtlasTextureParticle", "AtlasTextureParticleXml", "particle"},
    {"AtlasTextureContestSlam", "AtlasTextureContestSlamXml", "contest_slam"},
    {"AtlasTextureContestRun", "AtlasTextureContestRunXml", "contest_run"},
    {"AtlasTextureAttend", "AtlasTextureAttendXml", "attend"},
    {"AtlasTexturePremium", "AtlasTexturePremiumXml", "premium"},
    {"AdfreeTexture", "AdfreeXml", ""},
}};

class AssetStore {
public:
    std::array<std::unique_ptr<eng::TextureAtlas>, kSlotCount> atlases;
    std::map<std::string, eng::Texture> textures;
    std::map<std::string, std::shared_ptr<const eng::Bitmap>> bitmaps;
    int scale = 1;

private:
    friend class vn::GameContext;
    AssetStore() = default;
};

AssetStore& store() { return GameContext::current().get<AssetStore>(); }

// Builds the slot's atlas if it is empty. The reference holds until the slot's group is freed; ask
// again after that instead of storing it.
eng::TextureAtlas& atlas(Slot s) {
    auto& st = store();
    auto& slot = st.atlases[s];
    if (!slot) {
        const AtlasSlot& d = kSlots[s];
        const eng::Texture tex = Assets::getTexture(d.picture);
        const auto xml = AssetEmbeds_1x::createText(d.xml);
        // A placeholder is turned away here, since the XML's regions would not fit its pixels.
        if (tex.valid() && !tex.isPlaceholder() && xml)
            slot = eng::TextureAtlas::load(tex.source(), *xml, st.scale);
        if (!slot) {
            // An empty atlas still answers every name with the visible placeholder.
            eng::logWarn(std::string("assets: atlas ") + d.picture + " unavailable");
            slot = eng::TextureAtlas::load(eng::Bitmap(1, 1), "<TextureAtlas/>", st.scale);
        }
    }
    return *slot;
}

} // namespace

std::string Assets::langFrame() {
    if (Main::LANG() == "ko") return "0000";
    if (Main::LANG() == "ja") return "0002";
    return "0001";
}

// Goes with langFrame: slot 2 is the frame "0002".
int Assets::langSlot() {
    if (Main::LANG() == "ko") return 0;
    if (Main::LANG() == "ja") return 2;
    return 1;
}

std::optional<eng::Bitmap> Assets::create(const std::string& name) { return AssetEmbeds_1x::createBitmap(name); }

std::optional<std::string> Assets::createText(const std::string& name) { return AssetEmbeds_1x::createText(name); }

eng::Texture Assets::getTexture(const std::string& name) {
    auto& st = store();
    if (auto it = st.textures.find(name); it != st.textures.end()) return it->second;
    auto bmp = create(name);
    // Failures are not cached, so the next call tries to load the picture again.
    if (!bmp || bmp->empty()) return eng::Texture::placeholder();
    eng::Texture tex = eng::Texture::fromBitmap(std::move(*bmp), st.scale);
    st.textures.emplace(name, tex);
    return tex;
}

eng::TextureAtlas& Assets::getIntro() { return atlas(kIntro); }
eng::TextureAtlas& Assets::getGame() { return atlas(kGame); }
eng::TextureAtlas& Assets::getVuviduAddon() { return atlas(kAddon); }
eng::TextureAtlas& Assets::getPopupCommon() { return atlas(kPopupCommon); }
eng::TextureAtlas& Assets::getPopupGame() { return atlas(kPopupGame); }
eng::TextureAtlas& Assets::getPopupGame2() { return atlas(kPopupGame2); }
eng::TextureAtlas& Assets::getPopupShop() { return atlas(kPopupShop); }
eng::TextureAtlas& Assets::getPopupContest() { return atlas(kPopupContest); }
eng::TextureAtlas& Assets::getParticle() { return atlas(kParticle); }
eng::TextureAtlas& Assets::getContestSlam() { return atlas(kSlam); }
eng::TextureAtlas& Assets::getContestRun() { return atlas(kRun); }
eng::TextureAtlas& Assets::getAttend() { return atlas(kAttend); }
eng::TextureAtlas& Assets::getPremium() { return atlas(kPremium); }
eng::TextureAtlas& Assets::getAdfree() { return atlas(kAdfree); }

// Also true when the slot holds the empty atlas made after a failed load.
bool Assets::isBuilt(const std::string& picture) {
    auto& st = store();
    for (size_t i = 0; i < kSlots.size(); ++i)
        if (picture == kSlots[i].picture) return st.atlases[i] != nullptr;
    return false;
}

void Assets::removeTextureAtlas(const std::string& group) {
    // The ad-free atlas has "" as its group, so without this test an empty name would free it.
    if (group.empty()) return;
    auto& st = store();
    for (size_t i = 0; i < kSlots.size(); ++i) {
        if (group != kSlots[i].group || !st.atlases[i]) continue;
        st.atlases[i]->dispose();
        st.atlases[i].reset();
        // The texture cache holds the same pixels under the picture's name; left there, it would
        // keep them in memory after the atlas is gone.
        st.textures.erase(kSlots[i].picture);
    }
}

// Callers share one read-only bitmap, which outlives removeBitmap for as long as someone holds it.
// A failed load is not remembered.
std::shared_ptr<const eng::Bitmap> Assets::getBitmap(const std::string& name) {
    auto& st = store();
    if (auto it = st.bitmaps.find(name); it != st.bitmaps.end()) return it->second;
    auto bmp = create(name);
    if (!bmp) return nullptr;
    auto shared = std::make_shared<const eng::Bitmap>(std::move(*bmp));
    st.bitmaps.emplace(name, shared);
    return shared;
}

void Assets::removeBitmap(const std::string& name) { store().bitmaps.erase(name); }

bool Assets::hasBitmap(const std::string& name) { return store().bitmaps.count(name) != 0; }

int Assets::contentScaleFactor() { return store().scale; }

// Gives 1 for 1.49 and 2 for 1.5 or 3. The cached textures go because each was made with the old
// scale; those loaded afterwards get the new one.
void Assets::setContentScaleFactor(double v) {
    auto& st = store();
    st.textures.clear();
    st.scale = v < 1.5 ? 1 : 2;
}

} // namespace vn

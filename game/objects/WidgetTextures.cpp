/*
 * Looks up a widget picture by atlas and name; a getter that is set replaces the atlases entirely,
 * and its invalid textures become a logged warning and the placeholder.
 */
#include "objects/WidgetTextures.h"

#include "Assets.h"
#include "engine/core/Log.h"

namespace vn {
namespace {
// One shared getter, created on first use; setting an empty one restores the atlases.
WidgetTextureGetter& getterSlot() {
    static WidgetTextureGetter g;
    return g;
}
} // namespace

void WidgetTextures::set(WidgetTextureGetter getter) { getterSlot() = std::move(getter); }

eng::Texture WidgetTextures::get(WidgetAtlas atlas, const std::string& name) {
    if (auto& g = getterSlot()) {
        eng::Texture t = g(atlas, name);
        if (t.valid()) return t;
        eng::logWarn("widget texture missing: " + name);
        return eng::Texture::placeholder();
    }
    switch (atlas) {
    case WidgetAtlas::VuviduAddon: return Assets::getVuviduAddon().texture(name);
    case WidgetAtlas::PopupGame: return Assets::getPopupGame().texture(name);
    }
    return eng::Texture::placeholder();
}

} // namespace vn

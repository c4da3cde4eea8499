#pragma once
// Where the shared widgets take their pictures from: the atlases of Assets, unless a getter by atlas
// and texture name is set (tests). A name the atlas lacks gives the engine's visible placeholder.
#include <functional>
#include <string>

#include "engine/texture/Texture.h"

namespace vn {

enum class WidgetAtlas {
    VuviduAddon,   // the animal add-on atlas
    PopupGame,     // the first game-popup atlas
};

using WidgetTextureGetter = std::function<eng::Texture(WidgetAtlas, const std::string& name)>;

class WidgetTextures {
public:
    static void set(WidgetTextureGetter getter);
    static eng::Texture get(WidgetAtlas atlas, const std::string& name);
};

} // namespace vn

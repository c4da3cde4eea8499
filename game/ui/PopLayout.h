#pragma once
// Small layout helpers of the contest popups: the language's slot among a picture's frames, a
// frame's four-digit name, objects centred on a point and plain picture buttons.
#include <cstdio>
#include <memory>
#include <string>

#include "Main.h"
#include "engine/display/Button.h"

namespace vn::poplayout {

// Korean 0, English 1, Japanese 2.
inline int langSlot() {
    if (Main::LANG() == "ko") return 0;
    if (Main::LANG() == "ja") return 2;
    return 1;
}

inline std::string frame(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// Pivot on the object's middle, placed on (x, y).
template <class T>
T* centred(T* obj, double x, double y) {
    obj->setPivot(obj->width() / 2, obj->height() / 2);
    obj->setPosition(x, y);
    return obj;
}

// A button whose pressed face is its face; shrinks a little while pressed unless told not to.
inline std::unique_ptr<eng::Button> button(const eng::Texture& tex, bool shrinks = true) {
    auto b = std::make_unique<eng::Button>(tex, tex);
    b->setScaleWhenDown(shrinks ? 0.9 : 1);
    return b;
}

inline void setLook(eng::Button* btn, const eng::Texture& tex) {
    btn->setUpTexture(tex);
    btn->setDownTexture(tex);
}

} // namespace vn::poplayout

#pragma once
// The loading cover: hides the stage during a screen change with a loading title in the player's
// language and one tip drawn at random. It takes every touch while shown.
#include <string>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace vn {

class InterLoading : public eng::Sprite {
public:
    InterLoading();

    // Visible at opacity 0, fading in over 0.15 s, with a new tip.
    void init();
    // Fades out over 0.15 s and hides.
    void hide();
    const std::string& tip() const { return tip_; }
    eng::TextField* tipField() const { return tipTxt_; }

private:
    void drawScreen();
    void destroy() { setVisible(false); }

    eng::TextField* tipTxt_ = nullptr;
    std::string tip_;
    eng::CallHandle hideCall_;
};

} // namespace vn

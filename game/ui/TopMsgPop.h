#pragma once
// The caption banner of the guided tutorial: drops in at the top of the stage with the lesson of a
// step and rises away again. Not on the popup stack; lives for the whole run.
#include <string>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace vn {

class TopMsgPop : public eng::Sprite {
public:
    static constexpr double SHOWN_Y = 20, HIDDEN_Y = -140, MOVE_S = 0.3;
    static constexpr double TEXT_X = -205, TEXT_Y = 40, TEXT_W = 300, TEXT_H = 80, TEXT_FROM_X = -225;

    TopMsgPop();

    // Shows the caption of the step key (a key without one keeps the text shown).
    void init(const std::string& key);
    void hide();

    const std::string& text() const;
    eng::TextField* caption() const { return caption_; }
    eng::Image* picture() const { return picture_; }

private:
    void draw();

    eng::Image* picture_ = nullptr;
    eng::TextField* caption_ = nullptr;
    eng::CallHandle hideCall_;
};

} // namespace vn

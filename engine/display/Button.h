#pragma once
// A pressable picture: up/down textures (down may equal up), optional press scaling around the
// centre, children on its face (added with addChild; they scale with it). Dispatches "triggered" on
// a release over it. Never disabled: a greyed (desaturated) button still fires.
// Child 0 is the face image; your own children come after it.
#include "engine/display/Container.h"
#include "engine/display/Image.h"

namespace eng {

class Button : public Container {
public:
    explicit Button(Texture up, Texture down = {});
    const Texture& upTexture() const { return up_; }
    const Texture& downTexture() const { return down_; }
    void setUpTexture(Texture t);
    void setDownTexture(Texture t);
    // 1 = no scaling; typical 0.9.
    double scaleWhenDown() const { return scaleWhenDown_; }
    void setScaleWhenDown(double s) { scaleWhenDown_ = s; }
    bool isDown() const { return down_state_; }
    Image* face() const { return face_; }
    Matrix transformationMatrix() const override;

private:
    void onTouch(Event& e);
    void setDownState(bool d);

    Texture up_, down_;
    Image* face_ = nullptr;
    double scaleWhenDown_ = 1.0;
    bool down_state_ = false;
};

} // namespace eng

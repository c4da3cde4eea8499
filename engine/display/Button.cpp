/*
 * Swaps a face image between two textures as touches arrive and dispatches a bubbling event when a
 * touch ends over the button. onTouch drives the down state, and that state selects both the
 * texture and the extra scaling in transformationMatrix. The face is an ordinary child that can be
 * removed, so it is looked up in the child list before each use.
 */
#include "engine/display/Button.h"

#include "engine/input/TouchEvent.h"

#include "engine/display/Container.h"

namespace eng {

// up_ is declared before down_ and so is already set when an invalid down texture falls back to
// it.
Button::Button(Texture up, Texture down) : up_(std::move(up)), down_(down.valid() ? std::move(down) : up_) {
    face_ = addChild(std::make_unique<Image>(up_));
    addEventListener(events::Touch, [this](Event& e) { onTouch(e); });
}

void Button::setUpTexture(Texture t) {
    // Compared before up_ changes, so that a button without a down picture of its own keeps
    // following the up texture.
    const bool same = down_.sameAs(up_);
    up_ = std::move(t);
    if (same) down_ = up_;
    if (face_ && getChildIndex(face_) >= 0) face_->setTexture(down_state_ ? down_ : up_, true);
}

void Button::setDownTexture(Texture t) {
    down_ = t.valid() ? std::move(t) : up_;
    if (down_state_ && face_ && getChildIndex(face_) >= 0) face_->setTexture(down_, true);
}

void Button::setDownState(bool d) {
    if (d == down_state_) return;
    down_state_ = d;
    if (face_ && getChildIndex(face_) >= 0) face_->setTexture(d ? down_ : up_, true);
}

Matrix Button::transformationMatrix() const {
    const Matrix base = DisplayObject::transformationMatrix();
    if (!down_state_ || scaleWhenDown_ == 1.0) return base;
    // Shrink around the face's centre so the button presses "in place".
    const Rect f = (face_ && getChildIndex(face_) >= 0) ? face_->getBounds(this) : Rect{};
    const double cx = f.x + f.width / 2, cy = f.y + f.height / 2, s = scaleWhenDown_;
    // With the centre at 50 and s = 0.9 the offset is 5: x = 50 stays at 50, while 0 moves to 5
    // and 100 to 95.
    const Matrix press{s, 0, 0, s, cx - s * cx, cy - s * cy};
    return press.then(base);
}

void Button::onTouch(Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    // "Inside" means over the unpressed button, so a shrunken face does not lose its own release.
    const Point g{te->touch.globalX, te->touch.globalY};
    const Point inParent = parent() ? parent()->globalToLocal(g) : g;
    const Point p = DisplayObject::transformationMatrix().inverted().apply(inParent);
    const bool inside = childBounds(this).contains(p);
    switch (te->phase()) {
    case TouchPhase::Began: setDownState(true); break;
    case TouchPhase::Moved: setDownState(inside); break;
    case TouchPhase::Ended:
        // Released before the event goes out, so listeners find the button already up.
        setDownState(false);
        if (inside) dispatchEventWith(events::Triggered, true);
        break;
    }
}

} // namespace eng

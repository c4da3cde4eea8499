/*
 * Turns elapsed time into a frame index and shows that frame as the image's texture. Each
 * advanceTime call adds to elapsed_, spends it in whole frames and carries the rest over, while
 * setCurrentFrame drops that remainder.
 */
#include "engine/display/MovieClip.h"

#include <algorithm>

namespace eng {

MovieClip::MovieClip(std::vector<Texture> frames, double fps)
    : Image(frames.empty() ? Texture() : frames.front()), frames_(std::move(frames)), fps_(fps > 0 ? fps : 12) {}

void MovieClip::play() {
    if (finished_) setCurrentFrame(0);   // replaying a finished clip starts over
    finished_ = false;
    playing_ = true;
}

void MovieClip::stop() {
    playing_ = false;
    finished_ = false;
    setCurrentFrame(0);
}

void MovieClip::pause() { playing_ = false; }

void MovieClip::setFps(double fps) {
    if (fps > 0) fps_ = fps;
}

void MovieClip::setCurrentFrame(int frame) {
    if (frames_.empty()) return;
    current_ = std::clamp(frame, 0, numFrames() - 1);
    elapsed_ = 0;
    setTexture(frames_[static_cast<size_t>(current_)], false);
}

double MovieClip::totalTime() const { return static_cast<double>(frames_.size()) / fps_; }

void MovieClip::advanceTime(double dt) {
    if (!playing_ || frames_.empty() || dt <= 0 || isDisposed()) return;
    const double frameTime = 1.0 / fps_;
    elapsed_ += dt;
    int completions = 0;
    bool finished = false;
    // Bounded: a huge dt must not spin.
    // The epsilon keeps sums like 0.25 + 0.05 from falling a hair short of a frame.
    for (int guard = 0; elapsed_ + 1e-9 >= frameTime && guard < 100000; ++guard) {
        // The epsilon can let a frame pass slightly early, so the remainder is held at zero.
        elapsed_ = std::max(0.0, elapsed_ - frameTime);
        if (current_ + 1 < numFrames()) {
            ++current_;
        } else if (loop_) {
            current_ = 0;
            ++completions;
        } else {
            playing_ = false;
            finished_ = true;
            elapsed_ = 0;
            finished = true;
            break;
        }
    }
    setTexture(frames_[static_cast<size_t>(current_)], false);
    if (finished) completions = 1;
    const LifetimeRef self = lifetimeRef();
    // Sent last, once frame and flags are settled, so a listener may call play or stop. Several
    // passes within one dt give one event.
    for (int i = 0; i < std::min(completions, 1) && self.alive(); ++i) dispatchEventWith(events::Complete);
}

} // namespace eng

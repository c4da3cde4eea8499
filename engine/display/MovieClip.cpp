#include "engine/display/MovieClip.h"

#include <algorithm>

namespace eng {

MovieClip::MovieClip(std::vector<Texture> frames, double fps)
    : Image(frames.empty() ? Texture() : frames.front()), frames_(std::move(frames)), fps_(fps > 0 ? fps : 12) {}

void MovieClip::play() {
    if (!loop_ && !frames_.empty() && current_ == numFrames() - 1 && !playing_) {
        current_ = 0;   // replaying a finished clip starts over
        setTexture(frames_[0], false);
    }
    playing_ = true;
}

void MovieClip::stop() {
    playing_ = false;
    elapsed_ = 0;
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
    for (int guard = 0; elapsed_ >= frameTime && guard < 100000; ++guard) {
        elapsed_ -= frameTime;
        if (current_ + 1 < numFrames()) {
            ++current_;
        } else if (loop_) {
            current_ = 0;
            ++completions;
        } else {
            playing_ = false;
            elapsed_ = 0;
            finished = true;
            break;
        }
    }
    setTexture(frames_[static_cast<size_t>(current_)], false);
    if (finished) completions = 1;
    const LifetimeRef self = lifetimeRef();
    for (int i = 0; i < std::min(completions, 1) && self.alive(); ++i) dispatchEventWith(events::Complete);
}

} // namespace eng

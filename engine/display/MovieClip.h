#pragma once
// An image cycling through frames at an fps. Mostly a frame selector (setCurrentFrame); when played
// it advances through advanceTime on the animation clock and dispatches "complete" at the end of
// each pass (looping) or once when it stops at the last frame.
#include "engine/anim/Animatable.h"
#include "engine/display/Image.h"

#include <vector>

namespace eng {

class MovieClip : public Image, public Animatable {
public:
    MovieClip(std::vector<Texture> frames, double fps = 12);
    void play();
    void stop();    // stops and rewinds to frame 0
    void pause();   // stops where it is
    bool isPlaying() const { return playing_; }
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    double fps() const { return fps_; }
    void setFps(double fps);
    int currentFrame() const { return current_; }
    void setCurrentFrame(int frame);   // clamped
    int numFrames() const { return static_cast<int>(frames_.size()); }
    const Texture& frameTexture(int i) const { return frames_.at(static_cast<size_t>(i)); }
    double totalTime() const;
    void advanceTime(double dt) override;

private:
    std::vector<Texture> frames_;
    double fps_;
    double elapsed_ = 0;   // into the current frame
    int current_ = 0;
    bool playing_ = true;
    bool loop_ = true;
    bool finished_ = false;   // a non-looping pass reached its end
};

} // namespace eng

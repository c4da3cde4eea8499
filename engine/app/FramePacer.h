#pragma once
// Keeps an interactive frame loop on a fixed period when the display does not pace it: after each
// frame, how long to wait so the next starts on its deadline. A frame that runs late starts the next
// at once; one more than a period late moves the deadlines on from now instead of rushing frames to
// catch up. No frame is ever skipped: the clock's next step is simply longer.
namespace eng {

class FramePacer {
public:
    explicit FramePacer(double period = 1.0 / 60.0) : period_(period) {}
    // now: steady-clock seconds as a frame ends. Returns the seconds to wait before the next one.
    double afterFrame(double now);
    // Forget the deadlines (the display paced the last frames, or the loop was paused).
    void reset() { deadline_ = -1; }
    double period() const { return period_; }

private:
    double period_;
    double deadline_ = -1;
};

} // namespace eng

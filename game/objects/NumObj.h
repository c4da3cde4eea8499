#pragma once
// A whole number as a row of digit pictures, one ten-frame clip per place, in one digit style.
// Leading zeros can be hidden; the remaining digits then align left, centre or right.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace vn {

class NumObj : public eng::Sprite {
public:
    enum Style {
        ASS, ABM, GBB, GBM, GWB, GWM, GWS, GWSS, GYS, TBS, PWM, PWS, PBS, PBSS, PSS, PRS, PWW, PGM,
        SWM, SWS, SWSS, CSW, CSY, CRW, CRY, RWB, RWM, RYB, RRM, RRS, RRR, CWS
    };
    static constexpr int LEFT = 0;
    static constexpr int CENTER = 1;
    static constexpr int RIGNT = 2;

    explicit NumObj(int digitCount, Style style = ASS, bool zeroShown = true, int align = RIGNT);

    int64_t num() const { return value_; }
    void setNum(int64_t v);
    void init() { setNum(0); }
    void dispose() override;

    double step() const { return step_; }
    int digitCount() const { return static_cast<int>(places_.size()); }
    // Place i (0 = units) for checks and layout.
    eng::MovieClip* place(int i) const { return places_.at(static_cast<size_t>(i)); }
    // The digits shown, in space's coordinates (the stage's when null); none while none shows.
    std::optional<eng::Rect> shownBounds(const eng::DisplayObject* space) const;

private:
    void draw();

    std::vector<eng::MovieClip*> places_;
    bool zeroShown_;
    int align_;
    double step_ = 0;
    int64_t value_ = 0;
};

} // namespace vn

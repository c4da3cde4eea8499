#pragma once
// The small rising label of an earning: an icon of the kind and the amount beside it. It rises
// 100 points in a second, fully opaque at first and then fading out; idle it is invisible.
#include <cstdint>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace vn {

class NumObj;

class PlusItemNum : public eng::Sprite {
public:
    static constexpr int TYPE_GOLD = 0, TYPE_RUBY = 1, TYPE_FEED = 2;
    // Room for six digits, so the largest collection (five digits) shows in full; left-aligned
    // without leading zeros, four-digit amounts look as on a four-place label.
    static constexpr int DIGITS = 6;
    static constexpr int64_t MAX_SHOWN = 999999;

    PlusItemNum();
    void setData(int type, int64_t amount, double x, double y);

    // Opacity with headroom: above 1 it shows fully opaque, so the fade starts late.
    double ap() const { return ap_; }
    void setAp(double v);
    int iconFrame() const { return icon_->currentFrame(); }
    int64_t shownAmount() const;

private:
    eng::MovieClip* icon_ = nullptr;
    NumObj* num_ = nullptr;
    double ap_ = 0;
};

} // namespace vn

#pragma once
// The level bar above an animal: star mark of the grade, the feeding bar, the level badge and
// the level number. It ignores touches.
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace vn {

class BarObj;
class NumObj;

class VuviduBarObj : public eng::Sprite {
public:
    VuviduBarObj();

    void setLv(int lv);
    // The marker shows at levels 10, 20, ..., 70: evolve first, or the top is reached.
    void setBar(double ratio, bool animate = true, bool levelUp = false);

    int level() const { return lv_; }
    int starFrame() const { return starMark->currentFrame(); }
    const BarObj& bar() const { return *barObj; }
    const NumObj& number() const { return *lvNum; }

private:
    eng::MovieClip* starMark = nullptr;
    BarObj* barObj = nullptr;
    eng::Image* barIcon = nullptr;
    NumObj* lvNum = nullptr;
    int lv_ = 0;
};

} // namespace vn

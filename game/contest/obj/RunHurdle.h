#pragma once
// A hurdle of the race: heavy, standing until a powered runner smashes it. A smashed hurdle plays
// its frames once and stays where it is, still a body runners bounce off.
#include "contest/obj/RunHitObj.h"
#include "engine/anim/DelayedCall.h"
#include "engine/core/Random.h"
#include "engine/display/MovieClip.h"

namespace vn {

class RunHurdle : public RunHitObj {
public:
    explicit RunHurdle(eng::Random& rnd);

    void destroyHurdle();
    // Takes the picture off the animation clock.
    void destroy();
    const eng::MovieClip* picture() const { return pic_; }
    // 0, 1, 2 for looks A, B, C.
    int look() const { return look_; }
    void dispose() override;

private:
    eng::MovieClip* pic_ = nullptr;
    int look_ = 0;
    eng::CallHandle releaseCall_;
};

} // namespace vn

#pragma once
// A body that takes part in the race's bounces: velocity in track pixels per frame, a size (two
// bodies touch at the mean of their sizes) and a mass.
#include "contest/obj/RunObj.h"

namespace vn {

class RunHitObj : public RunObj {
public:
    double si() const { return _si; }
    double m() const { return _m; }
    double vx() const { return _vx; }
    double vy() const { return _vy; }
    void setVx(double v) { _vx = v; }
    void setVy(double v) { _vy = v; }
    void setSi(double v) { _si = v; }
    void setM(double v) { _m = v; }
    int vuviduIdx() const { return _vuviduIdx; }
    void setVuviduIdx(int v) { _vuviduIdx = v; }
    // The sound gate of a hit; bodies without one stay silent.
    virtual bool chkSound(int kind) {
        (void)kind;
        return false;
    }

protected:
    int _vuviduIdx = 0;
    double _vx = 0, _vy = 0, _si = 50, _m = 50;
};

} // namespace vn

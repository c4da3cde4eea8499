#pragma once
// Fits the logical stage into a window of any size keeping its aspect (bars on the long side).
#include "engine/core/Geometry.h"

namespace eng {

struct Letterbox {
    double scale = 1;          // window pixels per stage point
    Rect view;                 // the stage's area in window pixels

    static Letterbox fit(double windowW, double windowH, double stageW, double stageH) {
        Letterbox lb;
        if (windowW <= 0 || windowH <= 0 || stageW <= 0 || stageH <= 0) return lb;
        lb.scale = std::min(windowW / stageW, windowH / stageH);
        const double w = stageW * lb.scale, h = stageH * lb.scale;
        lb.view = {(windowW - w) / 2, (windowH - h) / 2, w, h};
        return lb;
    }
    Point windowToStage(Point p) const { return {(p.x - view.x) / scale, (p.y - view.y) / scale}; }
    Point stageToWindow(Point p) const { return {p.x * scale + view.x, p.y * scale + view.y}; }
};

} // namespace eng

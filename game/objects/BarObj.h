#pragma once
// A progress bar: background, target fill, main fill, highlight, level-up flash and cover, all of
// one size class, centred horizontally on the bar's position and hanging below it. A fill shows a
// ratio (clamped to 0..1) as its horizontal scale, growing from its left edge.
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace vn {

class BarObj : public eng::Sprite {
public:
    static constexpr const char* SMALL = "small";     // animal add-on atlas, "charBar"
    static constexpr const char* MEDIUM = "medium";   // first game-popup atlas, "BarObjM"

    explicit BarObj(const std::string& size = SMALL);

    void setBar(double ratio, bool animate = true, bool levelUp = false, bool highlight = false);

    // Layers, for tests and for owners that read the bar.
    const std::string& size() const { return _size; }
    double targetFill() const { return barP->scaleX(); }
    double mainFill() const { return barR->scaleX(); }
    double flashAlpha() const { return barY->alpha(); }
    double highlightAlpha() const { return barB->alpha(); }
    bool levelUpPending() const { return _lvupAniF; }

private:
    bool small() const { return _size != MEDIUM; }
    void tweenMain(double to, double seconds);
    void lvupAni(bool highlight);

    std::string _size;
    eng::Image* barBg = nullptr;
    eng::Image* barP = nullptr;
    eng::Image* barR = nullptr;
    eng::Image* barB = nullptr;
    eng::Image* barY = nullptr;
    eng::Image* barCover = nullptr;
    bool _lvupAniF = false;
};

} // namespace vn

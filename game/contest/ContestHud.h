#pragma once
// Pieces both contest games build their heads-up display from: pictures and digit counters, the
// buttons whose face refills from the bottom while their cooldown runs, the score counter's
// count-up and the ring of hit flashes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/texture/TextureAtlas.h"
#include "objects/NumObj.h"

namespace vn::contesthud {

constexpr uint32_t kDark = 0xB3B3B3;   // brightness -0.3

// Korean 0, English 1, Japanese 2.
int langIndex();
// stem followed by n in four digits.
std::string frameName(const std::string& stem, int n);

eng::Image* addPicture(eng::Sprite& to, eng::TextureAtlas& atlas, const std::string& name, double x, double y);
NumObj* addCounter(eng::Sprite& to, int digits, NumObj::Style style, bool zeros, double x, double y,
                   int align = NumObj::LEFT);
// A button of the stem's base picture (frame 2 x language + 1) with its face (2 x language) in a
// clip over it; it starts pressable (press scale 0.95).
eng::Button* makeButton(eng::Sprite& to, eng::TextureAtlas& atlas, const std::string& stem, double x, double y,
                        eng::Sprite** clip);
// Calls fn on every touch that begins on the button (also one already down when it comes alive).
eng::DisplayObject::ListenerId onPress(eng::Button& b, std::function<void()> fn);
// Stops that listening; id becomes 0.
void unlisten(eng::Button* b, eng::DisplayObject::ListenerId& id);
// The face shows below `top` (0: whole, the button's height: gone).
void setClipTop(eng::Sprite* clip, const eng::Button* b, double top);
double clipTop(const eng::Sprite* clip);
// The power-up count on the POWER button's slot at (33, 67).
NumObj* addPowerCount(eng::Button& b, NumObj::Style style);
// The counter runs to `shown` in 0.3 s (circular ease-out).
void countTo(NumObj* counter, int64_t shown);
// Five flashes of "hitEff" at 30 frames per second in `layer`, on the animation clock.
std::vector<eng::MovieClip*> makeFlashes(eng::Sprite& layer, double scale, bool hideWhenDone);

} // namespace vn::contesthud

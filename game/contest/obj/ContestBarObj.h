#pragma once
// The label over a contest animal: level and nickname over a stamina bar. The fill shows the bar
// value as its horizontal scale, shrinking toward a point just inside its left end.
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace vn {

class ContestBarObj : public eng::Sprite {
public:
    ContestBarObj(const std::string& nick, bool mine);

    void setNick(const std::string& text);
    // ratio = stamina left / full stamina; a new value replaces a running bar tween.
    void setBar(double ratio, bool animate = true);

    double barValue() const { return fill_->scaleX(); }
    const eng::Image* fill() const { return fill_; }
    const eng::TextField* nickField() const { return nick_; }
    void dispose() override;

private:
    eng::Image* fill_ = nullptr;
    eng::TextField* nick_ = nullptr;
};

} // namespace vn

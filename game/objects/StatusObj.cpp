/*
 * Builds two read-only displays out of atlas pictures and NumObj numbers: three stats with an
 * optional change beside each, and a count/maximum bar. The StatusObj constructor creates the
 * parts once; the display list owns them, and parts_ keeps plain pointers for later updates. From
 * then on init() writes the values, moves the arrows behind their digits and hides the changes,
 * and initSub() reveals the changes on top. So init() comes first, then initSub(), because a
 * further init() hides the changes again.
 */
#include "objects/StatusObj.h"

#include <cstdlib>
#include <memory>

#include "Assets.h"
#include "engine/display/Image.h"
#include "objects/NumObj.h"

namespace vn {

namespace {
// Row: the background's three fields, each value after the field's letter.
constexpr double kRowX[3] = {30, 116, 202}, kRowY = 9;
constexpr double kColX = 0;
constexpr double kGap = 2;

// Decimal digits without the sign; zero still counts as one. For 125, x runs 125, 12, 1 and n ends
// at 3.
int digitsOf(int64_t v) {
    int n = 1;
    for (int64_t x = v < 0 ? -v : v; x >= 10; x /= 10) ++n;
    return n;
}
} // namespace

// A layout name other than TYPE_COL falls back to the row, so layout_ holds one of the two known
// names.
StatusObj::StatusObj(const std::string& layout) : layout_(layout == TYPE_COL ? TYPE_COL : TYPE_ROW) {
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    const bool row = layout_ == TYPE_ROW;
    if (row) {
        auto bg = std::make_unique<eng::Image>(atlas.texture("statBgS0000"));
        bg->setTouchable(false);
        addChild(std::move(bg));
    }
    for (int i = 0; i < 3; ++i) {
        Stat& st = parts_[static_cast<size_t>(i)];
        st.x = row ? kRowX[i] : kColX;
        // In a column the stats sit at y 0, 33 and 66.
        st.y = row ? kRowY : COL_STEP * i;
        auto value = std::make_unique<NumObj>(4, NumObj::PBSS, false, NumObj::LEFT);
        value->setPosition(st.x, st.y);
        st.value = addChild(std::move(value));
        auto arrow = std::make_unique<eng::MovieClip>(atlas.getTextures("updnArrow"));
        arrow->pause();
        st.arrow = addChild(std::move(arrow));
        st.up = addChild(std::make_unique<NumObj>(4, NumObj::PSS, false, NumObj::LEFT));
        st.down = addChild(std::make_unique<NumObj>(4, NumObj::PRS, false, NumObj::LEFT));
    }
    setTouchable(false);
    init(0, 0, 0);
}

void StatusObj::place(Stat& st) {
    // The x just behind the last digit: a row's first stat showing 125 gives 30 + 3 steps + 2. It
    // has to be worked out again whenever the value changes.
    const double end = st.x + st.value->step() * digitsOf(st.value->num()) + kGap;
    st.arrow->setPosition(end, st.y);
    // Gain and loss share one spot, so at most one of them may be visible at a time.
    st.up->setPosition(end + st.arrow->width() + kGap, st.y);
    st.down->setPosition(end + st.arrow->width() + kGap, st.y);
}

void StatusObj::hideSubs() {
    for (Stat& st : parts_) {
        st.arrow->setVisible(false);
        st.up->setVisible(false);
        st.down->setVisible(false);
    }
}

void StatusObj::init(int p, int e, int s) {
    const int v[3] = {p, e, s};
    for (int i = 0; i < 3; ++i) {
        Stat& st = parts_[static_cast<size_t>(i)];
        st.value->setNum(v[i]);
        place(st);
    }
    hideSubs();
}

void StatusObj::initSub(int dp, int de, int ds) {
    // Clears the previous change first, since a zero below skips its stat without touching it.
    // With (5, 0, -3) the first stat shows 5 with arrow frame 0, the second nothing, the third 3
    // with frame 1.
    hideSubs();
    const int d[3] = {dp, de, ds};
    for (int i = 0; i < 3; ++i) {
        Stat& st = parts_[static_cast<size_t>(i)];
        if (d[i] == 0) continue;
        NumObj* shown = d[i] > 0 ? st.up : st.down;
        shown->setNum(std::abs(d[i]));
        shown->setVisible(true);
        st.arrow->setCurrentFrame(d[i] > 0 ? 0 : 1);
        st.arrow->setVisible(true);
    }
}

NumBarObj::NumBarObj() {
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    auto back = std::make_unique<eng::Image>(atlas.texture("collBar0001"));
    back->setTouchable(false);
    // The size is read before the move, after which back is empty.
    const double w = back->width(), h = back->height();
    addChild(std::move(back));
    auto bar = std::make_unique<eng::Image>(atlas.texture("collBar0000"));
    bar->setTouchable(false);
    bar_ = addChild(std::move(bar));

    auto count = std::make_unique<NumObj>(3, NumObj::PWM, false, NumObj::RIGNT);
    auto slash = std::make_unique<eng::Image>(atlas.texture("slashMark0000"));
    auto max = std::make_unique<NumObj>(3, NumObj::PWM, false, NumObj::LEFT);
    const double cx = w / 2, top = (h - count->height()) / 2;
    slash->setPosition(cx - slash->width() / 2, (h - slash->height()) / 2);
    // Leaves room for three digits ending 1 unit left of the slash; the maximum starts 1 unit
    // right of it.
    count->setPosition(cx - slash->width() / 2 - 1 - count->step() * 3, top);
    max->setPosition(cx + slash->width() / 2 + 1, top);
    slash->setTouchable(false);
    slash_ = addChild(std::move(slash));
    count_ = addChild(std::move(count));
    max_ = addChild(std::move(max));
    setTouchable(false);
}

void NumBarObj::setBar(double) {}

} // namespace vn

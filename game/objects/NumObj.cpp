/*
 * Shows a number by giving each decimal place its own clip and choosing the clip's frame by the
 * digit. The constructor looks the style up in a table, builds the row with the units at the right
 * and stores the clips units first. After that setNum() keeps the value and draw() redoes the
 * whole row: first which places show and where, then their digits.
 */
#include "objects/NumObj.h"

#include <array>
#include <memory>

#include "Assets.h"

namespace vn {

namespace {

// The atlas is held as a function, so it is fetched when a counter is built and not when the table
// is initialised. narrowing is how many points closer than a digit's width the places stand.
struct StyleDef {
    eng::TextureAtlas& (*atlas)();
    const char* stem;
    double narrowing;
};

// Indexed by Style, so the entries must keep the enum's order, and CWS must stay the last
// enumerator because it sets the size.
const std::array<StyleDef, NumObj::CWS + 1> kStyles{{
    {&Assets::getVuviduAddon, "numObjBSS", 1}, {&Assets::getVuviduAddon, "numObjBM", 1},
    {&Assets::getGame, "numObjBB", 4},         {&Assets::getGame, "numObjBM", 1},
    {&Assets::getGame, "numObjWB", 4},         {&Assets::getGame, "numObjWM", 2},
    {&Assets::getGame, "numObjWS", 1},         {&Assets::getGame, "numObjWSS", 1},
    {&Assets::getGame, "numObjYS", 0},         {&Assets::getPopupCommon, "numObjBS", 1},
    {&Assets::getPopupGame, "numObjPWM", 2},   {&Assets::getPopupGame, "numObjPWS", 2},
    {&Assets::getPopupGame, "numObjPBS", 1},   {&Assets::getPopupGame, "numObjPBSS", 1},
    {&Assets::getPopupGame, "numObjPSS", 1},   {&Assets::getPopupGame, "numObjPRS", 1},
    {&Assets::getPopupGame, "numObjPWW", 1},   {&Assets::getPopupGame, "numObjPGM", 2},
    {&Assets::getPopupShop, "numObjSWM", 2},   {&Assets::getPopupShop, "numObjSWS", 2},
    {&Assets::getPopupShop, "numObjSWSS", 1},  {&Assets::getContestSlam, "numObjCSW", 1},
    {&Assets::getContestSlam, "numObjCSY", 1}, {&Assets::getContestRun, "numObjCRW", 1},
    {&Assets::getContestRun, "numObjCRY", 1},  {&Assets::getPopupContest, "numObjRWB", 0},
    {&Assets::getPopupContest, "numObjRWM", 2}, {&Assets::getPopupContest, "numObjRYB", 2},
    {&Assets::getPopupContest, "numObjRRM", 1}, {&Assets::getPopupContest, "numObjRRS", 1},
    {&Assets::getPopupCommon, "numObjR", 1},   {&Assets::getPopupCommon, "numObjCWS", 1},
}};

} // namespace

NumObj::NumObj(int digitCount, Style style, bool zeroShown, int align) : zeroShown_(zeroShown), align_(align) {
    const StyleDef& def = kStyles.at(static_cast<size_t>(style));
    const std::vector<eng::Texture> frames = def.atlas().getTextures(def.stem);
    // A digit 20 wide with narrowing 4 gives a step of 16; three places then stand at x 32, 16 and
    // 0, units first.
    step_ = (frames.empty() ? 0.0 : frames.front().width()) - def.narrowing;
    const int n = digitCount < 1 ? 1 : digitCount;
    for (int i = 0; i < n; ++i) {
        auto clip = std::make_unique<eng::MovieClip>(frames);
        clip->stop();
        clip->setTouchable(false);
        clip->setX(step_ * (n - 1 - i));
        places_.push_back(addChild(std::move(clip)));
    }
    draw();
}

// Negative values become 0. A value too long for the row keeps its low digits on show: 1234 in
// three places reads 234, while num() still returns 1234.
void NumObj::setNum(int64_t v) {
    value_ = v < 0 ? 0 : v;
    draw();
}

void NumObj::draw() {
    const int n = digitCount();
    if (!zeroShown_) {
        int hidden = 0;
        // Runs from the highest place down so that the hidden places are already counted when the
        // first shown digit is set. With 57 in four places two are hidden: LEFT puts the 5 at step
        // 0 and the 7 at step 1, CENTER at steps 1 and 2.
        for (int i = n - 1; i >= 0; --i) {
            int64_t pow10 = 1;
            for (int k = 0; k < i && pow10 <= value_; ++k) pow10 *= 10;
            // The units place is exempt, so zero still reads as 0.
            const bool shown = i == 0 || value_ >= pow10;
            eng::MovieClip* p = places_[static_cast<size_t>(i)];
            p->setVisible(shown);
            if (!shown) {
                ++hidden;
                continue;
            }
            if (align_ == LEFT) p->setX(step_ * (n - 1 - i - hidden));
            else if (align_ == CENTER) p->setX(step_ * (n - 1 - i - hidden / 2.0));
            else p->setX(step_ * (n - 1 - i));
        }
    }
    int64_t rest = value_;
    for (int i = 0; i < n; ++i) {
        places_[static_cast<size_t>(i)]->setCurrentFrame(static_cast<int>(rest % 10));
        rest /= 10;
    }
}

void NumObj::dispose() {
    for (auto* p : places_) removeChild(p, true);
    // With the list empty, digitCount() is 0 and a later setNum() touches no removed clip.
    places_.clear();
    eng::Sprite::dispose();
}

std::optional<eng::Rect> NumObj::shownBounds(const eng::DisplayObject* space) const {
    std::optional<eng::Rect> shown;
    for (const eng::MovieClip* p : places_) {
        if (!p->visible()) continue;
        const eng::Rect b = p->getBounds(space);
        shown = shown ? shown->unite(b) : b;
    }
    return shown;
}

} // namespace vn

#include "objects/NumObj.h"

#include <array>
#include <memory>

#include "Assets.h"
#include "engine/display/Button.h"
#include "engine/display/Stage.h"

namespace vn {

namespace {

struct StyleDef {
    eng::TextureAtlas& (*atlas)();
    const char* stem;
    double narrowing;
};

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

// Where a counter's digits are meant to stay: the topmost still picture (a plate, a badge, a button's
// face) under their middle drawn before them, among their own or their holder's neighbours.
// Animated pictures (an animal, an icon) are what digits sit beside, not on.
std::optional<eng::Rect> plateOf(const eng::DisplayObject& numbers, const eng::Rect& digits) {
    const eng::Point mid{digits.x + digits.width / 2, digits.y + digits.height / 2};
    const eng::DisplayObject* child = &numbers;
    for (int level = 0; level < 2 && child->parent(); ++level, child = child->parent()) {
        const eng::Container* holder = child->parent();
        for (int i = holder->getChildIndex(child) - 1; i >= 0; --i) {
            const eng::DisplayObject* under = holder->getChildAt(static_cast<size_t>(i));
            if (!under->visible() || under->alpha() <= 0) continue;
            const eng::DisplayObject* face = under;
            if (const auto* button = dynamic_cast<const eng::Button*>(under)) face = button->face();
            else if (!dynamic_cast<const eng::Image*>(under) || dynamic_cast<const eng::MovieClip*>(under)) continue;
            if (!face) continue;
            const eng::Rect b = face->getBounds(nullptr);
            if (b.contains(mid)) return b;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<eng::FitProblem> NumObj::fitProblem(const eng::DisplayObject& o) {
    const auto* n = dynamic_cast<const NumObj*>(&o);
    if (!n) return std::nullopt;
    std::optional<eng::Rect> digits;
    for (const eng::MovieClip* p : n->places_) {
        if (!p->visible()) continue;
        const eng::Rect b = p->getBounds(nullptr);
        digits = digits ? digits->unite(b) : b;
    }
    if (!digits || digits->empty()) return std::nullopt;
    // Off the stage (a menu page out of view) nothing is shown.
    if (const eng::Stage* st = n->stage();
        !st || eng::Rect{0, 0, st->stageWidth(), st->stageHeight()}.intersect(*digits).empty())
        return std::nullopt;
    const std::optional<eng::Rect> plate = plateOf(*n, *digits);
    if (!plate || eng::fitsInside(*digits, *plate)) return std::nullopt;
    return eng::FitProblem{std::to_string(n->num()), "the digits " + eng::describeRect(*digits) +
                                                         " run past the plate they are on " + eng::describeRect(*plate)};
}

NumObj::NumObj(int digitCount, Style style, bool zeroShown, int align) : zeroShown_(zeroShown), align_(align) {
    const StyleDef& def = kStyles.at(static_cast<size_t>(style));
    const std::vector<eng::Texture> frames = def.atlas().getTextures(def.stem);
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

void NumObj::centreOn(double cx, double cy) {
    const eng::MovieClip* units = places_.front();
    const double rowWidth = step_ * (digitCount() - 1) + units->width();
    setPosition(cx - rowWidth * scaleX() / 2, cy - units->height() * scaleY() / 2);
}

void NumObj::setNum(int64_t v) {
    value_ = v < 0 ? 0 : v;
    draw();
}

void NumObj::draw() {
    const int n = digitCount();
    if (!zeroShown_) {
        int hidden = 0;
        for (int i = n - 1; i >= 0; --i) {
            int64_t pow10 = 1;
            for (int k = 0; k < i && pow10 <= value_; ++k) pow10 *= 10;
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
    places_.clear();
    eng::Sprite::dispose();
}

} // namespace vn

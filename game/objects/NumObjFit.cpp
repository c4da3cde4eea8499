#include "objects/NumObjFit.h"

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "objects/NumObj.h"

namespace vn {

namespace {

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

std::optional<eng::FitProblem> numObjFitProblem(const eng::DisplayObject& o) {
    const auto* n = dynamic_cast<const NumObj*>(&o);
    if (!n) return std::nullopt;
    const std::optional<eng::Rect> digits = n->shownBounds(nullptr);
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

void centreNumObj(NumObj& n, double cx, double cy) {
    const eng::MovieClip* units = n.place(0);
    const double rowWidth = n.step() * (n.digitCount() - 1) + units->width();
    n.setPosition(cx - rowWidth * n.scaleX() / 2, cy - units->height() * n.scaleY() / 2);
}

} // namespace vn

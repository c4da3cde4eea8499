/*
 * Walks the visible objects of a stage and reports text that does not fit. inspect() starts walk()
 * on each child of the stage; walk() carries the clip window down the tree, asks textProblem() and
 * then the added rules about an object, and turns the first answer into a report. reports_ lives
 * on between inspections, so a finding is returned only the first time it turns up.
 */
#include "engine/text/TextFitCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

namespace eng {

namespace {

// Glyphs may touch a box's edge; rounding to device pixels must not count as running over.
constexpr double kSlack = 1.0;

std::string typeName(const DisplayObject& o) {
    const char* raw = typeid(o).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> nice(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && nice ? std::string(nice.get()) : std::string(raw);
}

std::string number(double v) {
    const long r = std::lround(v);
    return std::to_string(r);
}

} // namespace

bool fitsInside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.right() <= outer.right() + kSlack &&
           inner.bottom() <= outer.bottom() + kSlack;
}

std::string describeRect(const Rect& r) {
    return "(" + number(r.x) + ", " + number(r.y) + ", " + number(r.width) + "x" + number(r.height) + ")";
}

std::string FitReport::line() const {
    return "text-fit: screen \"" + screen + "\", owner " + owner + ", text \"" + text + "\": " + problem +
           (seenIn.empty() ? "" : " (in " + seenIn + ")");
}

std::string TextFitCheck::ownerOf(const DisplayObject& o) {
    for (const DisplayObject* p = o.parent(); p; p = p->parent()) {
        std::string name = typeName(*p);
        // rfind from position 0 can match only at the start, so this tests for the prefix. If
        // every ancestor is an engine type, the object's own type is returned.
        if (name.rfind("eng::", 0) != 0) return name;
    }
    return typeName(o);
}

std::optional<FitProblem> TextFitCheck::textProblem(const DisplayObject& o, const Rect& area,
                                                    const std::optional<Rect>& clip) {
    const auto* field = dynamic_cast<const TextField*>(&o);
    if (!field || field->text().empty()) return std::nullopt;
    const double w = field->boxWidth(), h = field->boxHeight();
    const std::string box = number(w) + "x" + number(h);
    const size_t lines = field->numLines();
    // Also guards the division by lines below.
    if (lines == 0) return std::nullopt;
    FitProblem p{field->text(), ""};
    // The lines lie one under another, each a line high.
    const Rect laid = field->textBounds();
    const double lineHeight = laid.height / static_cast<double>(lines);
    // Two lines laid out 30 high give a line height of 15 and a limit of 2 * 15 - 1 = 29, so a box
    // 20 high is reported here and one 29 high is not. Auto-sized boxes are left out because their
    // height follows the text.
    if (lines > 1 && !field->autoSize() && h < 2 * lineHeight - kSlack)
        p.problem = "wraps to " + std::to_string(lines) + " lines in a " + box + " box less than two lines high";
    else if (!fitsInside(laid, {0, 0, w, h}))
        p.problem = "overflows its " + box + " box at size " + number(field->usedFontSize());
    if (!p.problem.empty())
        p.problem += " at " + describeRect(field->transformationMatrixTo(nullptr).transformRect({0, 0, w, h}));
    Rect shown = field->transformationMatrixTo(nullptr).transformRect(laid);
    // Only the part seen through the window is compared with the stage, so text that a scroll
    // window cuts off does not count as running past the edge.
    if (clip) shown = shown.intersect(*clip);
    // Wholly off the stage (a menu page out of view): not shown at all.
    if (area.intersect(shown).empty()) return std::nullopt;
    if (p.problem.empty()) {
        // Tested only when the box itself raised no problem, so the earlier, more specific message
        // is kept.
        if (!fitsInside(shown, area)) p.problem = "runs past the stage at " + describeRect(shown);
    }
    if (p.problem.empty()) return std::nullopt;
    return p;
}

void TextFitCheck::walk(DisplayObject& o, std::optional<Rect> clip, const Rect& area, const std::string& screen,
                        const std::string& seenIn, std::vector<FitReport>& found) {
    // Returning here skips the whole subtree, as children of a hidden object are not shown either.
    if (!o.visible() || o.alpha() <= 0 || o.scaleX() == 0 || o.scaleY() == 0) return;
    const Rect bounds = o.getBounds(nullptr);
    // Scrolled out of its window: not shown.
    if (clip && clip->intersect(bounds).empty() && !bounds.empty()) return;
    std::optional<FitProblem> p = textProblem(o, area, clip);
    // Rules are asked in the order they were added and stop at the first answer, so one object
    // yields at most one report per inspection.
    for (size_t i = 0; !p && i < rules_.size(); ++i) p = rules_[i](o);
    if (p) {
        FitReport r{screen, ownerOf(o), p->text, p->problem, seenIn};
        // seenIn is left out of the comparison: the same finding in a later screenshot is a
        // duplicate, and the stored report keeps the first one.
        const auto same = [&r](const FitReport& k) {
            return k.screen == r.screen && k.owner == r.owner && k.text == r.text && k.problem == r.problem;
        };
        if (std::none_of(reports_.begin(), reports_.end(), same)) {
            // The copy has to come first, because the next line moves r away.
            reports_.push_back(r);
            found.push_back(std::move(r));
        }
    }
    Container* c = o.asContainer();
    if (!c) return;
    if (c->clipRect()) {
        const Rect window = c->transformationMatrixTo(nullptr).transformRect(*c->clipRect());
        // clip was passed by value, so narrowing it affects this container's descendants and
        // leaves its siblings' window alone. Nested windows intersect, and an empty result means
        // no child can be seen.
        clip = clip ? clip->intersect(window) : window;
        if (clip->empty()) return;
    }
    for (size_t i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i), clip, area, screen, seenIn, found);
}

std::vector<FitReport> TextFitCheck::inspect(Stage& stage, const std::string& seenIn) {
    std::vector<FitReport> found;
    // Calling an empty std::function throws, so an unset name becomes an empty string.
    const std::string screen = screenName_ ? screenName_() : std::string();
    const Rect area{0, 0, stage.stageWidth(), stage.stageHeight()};
    for (size_t i = 0; i < stage.numChildren(); ++i) walk(*stage.getChildAt(i), std::nullopt, area, screen, seenIn, found);
    return found;
}

} // namespace eng

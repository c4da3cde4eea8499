/*
 * Composes transforms along the parent chain, delivers events to listeners and puts off the
 * destruction of display tree nodes. Bounds and point conversions go through
 * transformationMatrixTo, which climbs from an object towards the root. Dispatch copies what it is
 * about to call and pairs objects with lifetime refs, because a listener may remove, dispose or
 * destroy objects while it runs. Enter-frame listeners are counted per object and summed into the
 * ancestors, so changes to them must reach setEnterFrameListeners. Detached objects wait in one
 * shared queue until flushDisposed empties it.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {
std::vector<std::unique_ptr<DisplayObject>>& disposalQueue() {
    static std::vector<std::unique_ptr<DisplayObject>> q;
    return q;
}
} // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    disposed_ = true;
    listeners_.clear();
    lifetime_.kill();
}

void DisplayObject::setRotation(double r) {
    constexpr double twoPi = 2 * std::numbers::pi;
    if (!std::isfinite(r)) r = 0;
    // fmod keeps the sign of r and leaves it within one turn of zero, so a single correction is
    // enough: 3pi/2 becomes -pi/2, and -pi becomes pi.
    r = std::fmod(r, twoPi);
    if (r <= -std::numbers::pi) r += twoPi;
    if (r > std::numbers::pi) r -= twoPi;
    rotation_ = r;
}

// clamp would pass NaN through, so non-finite values are replaced first; infinity therefore gives
// 0, not 1.
void DisplayObject::setAlpha(double v) { alpha_ = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0); }

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(root()); }

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

Matrix DisplayObject::transformationMatrix() const {
    double a = scaleX_, b = 0, c = 0, d = scaleY_;
    if (rotation_ != 0) {
        const double cs = std::cos(rotation_), sn = std::sin(rotation_);
        a = scaleX_ * cs; b = scaleX_ * sn; c = -scaleY_ * sn; d = scaleY_ * cs;
    }
    // The translation makes the pivot land on (x, y): with scale 2, pivotX 10 and x 100 it is 80,
    // and local 10 maps to 2 * 10 + 80 = 100.
    return {a, b, c, d, x_ - (pivotX_ * a + pivotY_ * c), y_ - (pivotX_ * b + pivotY_ * d)};
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* space) const {
    if (space == this) return {};
    Matrix m;
    // Up to space when it is an ancestor, else to the top.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == space) return m;
        m = m.then(o->transformationMatrix());
    }
    if (!space) return m;
    // Here space is not an ancestor, so m reaches global space and the inverse of the space's own
    // global matrix leads back down into it.
    return m.then(space->transformationMatrixTo(nullptr).inverted());
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformRect(localBounds());
}

double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double w) {
    const double cur = width();
    if (cur != 0) {
        scaleX_ *= w / cur;
    } else {
        // A zero width, as after scaleX was set to 0, cannot be multiplied back up, so the scale
        // is computed afresh from the untransformed width. If that is zero too, the call changes
        // nothing.
        const double own = getBounds(this).width;
        if (own != 0) scaleX_ = w / own;
    }
}

void DisplayObject::setHeight(double h) {
    const double cur = height();
    if (cur != 0) {
        scaleY_ *= h / cur;
    } else {
        const double own = getBounds(this).height;
        if (own != 0) scaleY_ = h / own;
    }
}

Point DisplayObject::localToGlobal(Point p) const { return transformationMatrixTo(nullptr).apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return transformationMatrixTo(nullptr).inverted().apply(p); }

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !touchable_) return nullptr;
    return localBounds().contains(local) ? this : nullptr;
}

bool DisplayObject::hitTestStagePoint(Point stagePt) const {
    for (const Container* a = parent_; a; a = a->parent()) {
        if (!a->visible() || !a->touchable()) return false;
        // A clip rectangle is in its container's local coordinates, so the stage point is
        // converted for each clipping ancestor.
        if (a->clipRect() && !a->clipRect()->contains(a->globalToLocal(stagePt))) return false;
    }
    return const_cast<DisplayObject*>(this)->hitTest(globalToLocal(stagePt)) != nullptr;
}

void DisplayObject::render(RenderSupport&, double) {}

void DisplayObject::renderChild(DisplayObject& child, RenderSupport& support, double parentAlpha) {
    // Invisible, transparent and flattened objects cost nothing.
    if (!child.visible_ || child.alpha_ <= 0 || child.scaleX_ == 0 || child.scaleY_ == 0) return;
    support.push(child.transformationMatrix(), child.tint_, child.desaturated_, child.blendMode_);
    // Alpha travels as a product down the calls and not through push: 0.5 inside 0.5 draws at
    // 0.25. Each push needs its pop, or later siblings would inherit this child's state.
    child.render(support, parentAlpha * child.alpha_);
    support.pop();
}

DisplayObject::ListenerId DisplayObject::addEventListener(const std::string& type, std::function<void(Event&)> fn) {
    // Ids start at 1, so 0 tells the caller that nothing was registered.
    if (disposed_ || !fn) return 0;
    const ListenerId id = nextListenerId_++;
    listeners_.push_back({id, type, std::make_shared<std::function<void(Event&)>>(std::move(fn))});
    if (type == events::EnterFrame) setEnterFrameListeners(enterFrameListeners_ + 1);
    return id;
}

void DisplayObject::removeEventListener(const std::string& type, ListenerId id) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.id == id && l.type == type; });
    // The erase may have hit nothing or another type, so the count is taken again; an unchanged
    // count leaves the ancestors alone.
    countEnterFrameListeners();
}

void DisplayObject::removeEventListeners(const std::string& type) {
    if (type.empty()) listeners_.clear();
    else std::erase_if(listeners_, [&](const Listener& l) { return l.type == type; });
    countEnterFrameListeners();
}

void DisplayObject::countEnterFrameListeners() {
    setEnterFrameListeners(static_cast<int>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.type == events::EnterFrame; })));
}

void DisplayObject::setEnterFrameListeners(int n) {
    // Ancestors hold sums, so they receive the difference: going from 2 listeners to 0 adds -2 to
    // this object and all above it.
    const int delta = n - enterFrameListeners_;
    enterFrameListeners_ = n;
    if (delta != 0) addToTreeCounts(delta);
}

void DisplayObject::addToTreeCounts(int delta) {
    for (DisplayObject* o = this; o; o = o->parent_) o->enterFrameInTree_ += delta;
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.type == type; });
}

// Runs the listeners registered when the call starts; ones added meanwhile wait for the next
// event. The snapshot shares ownership of the functions, so a listener can remove itself without
// destroying the function it is running in. e.stopped is not looked at here, so stopPropagation
// holds back ancestors but not the other listeners of this object.
void DisplayObject::invokeListeners(Event& e) {
    if (disposed_ || listeners_.empty()) return;
    std::vector<std::pair<ListenerId, std::shared_ptr<std::function<void(Event&)>>>> snapshot;
    for (const auto& l : listeners_)
        if (l.type == e.type) snapshot.emplace_back(l.id, l.fn);
    if (snapshot.empty()) return;
    const LifetimeRef self = lifetime_.ref();
    e.currentTarget = this;
    for (auto& [id, fn] : snapshot) {
        // A listener may remove others or dispose this object: skip what is gone.
        if (!self.alive()) return;
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [id = id](const Listener& l) { return l.id == id; });
        if (stillThere) (*fn)(e);
    }
}

void DisplayObject::dispatchEvent(Event& e) {
    if (!e.target) e.target = this;
    if (!e.bubbles) {
        invokeListeners(e);
        return;
    }
    std::vector<std::pair<DisplayObject*, LifetimeRef>> chain;
    // The route is fixed before any listener runs, so reparenting during dispatch does not change
    // who hears the event.
    for (DisplayObject* o = this; o; o = o->parent_) chain.emplace_back(o, o->lifetime_.ref());
    for (auto& [o, ref] : chain) {
        if (e.stopped) break;
        if (ref.alive()) o->invokeListeners(e);
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

void DisplayObject::broadcastEvent(Event& e) {
    std::vector<std::pair<DisplayObject*, LifetimeRef>> all;
    std::vector<const DisplayObject*> todo{this};
    while (!todo.empty()) {
        const DisplayObject* o = todo.back();
        todo.pop_back();
        all.emplace_back(const_cast<DisplayObject*>(o), o->lifetime_.ref());
        if (auto* c = dynamic_cast<const Container*>(o))
            for (size_t i = c->numChildren(); i-- > 0;) todo.push_back(c->getChildAt(i));
    }
    for (auto& [o, ref] : all) {
        if (!ref.alive()) continue;
        e.target = o;
        // Cleared for each object, so stopping the event in one does not keep it from the rest.
        e.stopped = false;
        o->invokeListeners(e);
    }
}

void DisplayObject::removeFromParent(bool dispose) {
    if (!parent_) {
        if (dispose) this->dispose();
        return;
    }
    // The parent hands back ownership and the queue takes it, so an object can remove itself from
    // inside its own listener and stay valid until the flush.
    if (auto owned = parent_->removeChild(this, dispose)) deferDestroy(std::move(owned));
}

void DisplayObject::dispose() {
    if (disposed_) return;
    // Set first so that a nested dispose call returns at once.
    disposed_ = true;
    listeners_.clear();
    // Takes this object's share out of the ancestors' counts while parent_ still links to them.
    setEnterFrameListeners(0);
    lifetime_.kill();
}

void DisplayObject::deferDestroy(std::unique_ptr<DisplayObject> obj) {
    if (obj) disposalQueue().push_back(std::move(obj));
}

void DisplayObject::flushDisposed() {
    auto& q = disposalQueue();
    while (!q.empty()) {
        // Destructors may defer more objects, so the batch is moved out first: new entries go into
        // q, not into the vector being cleared, and the loop runs until none are left.
        auto batch = std::move(q);
        q.clear();
        batch.clear();
    }
}

size_t DisplayObject::pendingDisposals() { return disposalQueue().size(); }

} // namespace eng

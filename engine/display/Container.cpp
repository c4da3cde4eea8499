/*
 * Owns an ordered list of children and carries events, bounds, hit tests, drawing and disposal
 * down to them. List order is drawing order, so hit tests walk it backwards. Adding and removing
 * dispatch events whose handlers may move or destroy the very child concerned, so the code checks
 * parent and lifetime again after each dispatch. Children taken out with dispose set go through
 * deferDestroy and are not deleted on the spot.
 */
#include "engine/display/Container.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSupport.h"

#include <algorithm>
#include <cmath>

namespace eng {

Container::Container() = default;

Container::~Container() {
    // Children go first, while this object is still a Container, one at a time and detached: a
    // child's destructor may take a sibling off this list.
    while (!children_.empty()) {
        // Moved out before pop_back, so the child is destroyed at the end of this pass, when the
        // list no longer holds it and its parent_ is null.
        std::unique_ptr<DisplayObject> c = std::move(children_.back());
        children_.pop_back();
        if (c) c->parent_ = nullptr;
    }
}

void Container::addChildAtImpl(std::unique_ptr<DisplayObject> child, size_t index) {
    if (!child) return;
    DisplayObject* raw = child.get();
    // The contains test also catches adding an ancestor, which would close a loop in the tree.
    // addChild returns the raw pointer even in this case, so the child is handed to deferDestroy
    // instead of dying here.
    if (raw == this || (dynamic_cast<Container*>(raw) && static_cast<Container*>(raw)->contains(this))) {
        logError("addChild: an object cannot contain itself");
        deferDestroy(std::move(child));
        return;
    }
    // An index past the end appends.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    raw->parent_ = this;
    // Must stay paired with the subtraction in removeChild, or the counts drift.
    if (raw->enterFrameInTree_ != 0) addToTreeCounts(raw->enterFrameInTree_);
    // An Added handler may destroy the child or move it elsewhere. The ref is tested first because
    // reading raw->parent_ is only valid while the child is alive.
    const LifetimeRef ref = raw->lifetimeRef();
    raw->dispatchEventWith(events::Added);
    if (ref.alive() && raw->parent_ == this && stage()) {
        Event e(events::AddedToStage);
        raw->broadcastEvent(e);
    }
}

std::unique_ptr<DisplayObject> Container::removeChild(DisplayObject* child, bool dispose) {
    if (!child || child->parent_ != this) return nullptr;
    // Both removal events go out while the child is still attached, so handlers can still reach
    // its parent and stage.
    if (stage()) {
        Event e(events::RemovedFromStage);
        child->broadcastEvent(e);
    }
    if (child->parent_ != this) return nullptr;   // a handler moved it already
    child->dispatchEventWith(events::Removed);
    // Searched for only now, because handlers may have reordered or shortened the list, which
    // would make an earlier position stale.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<DisplayObject> owned = std::move(*it);
    children_.erase(it);
    if (owned->enterFrameInTree_ != 0) addToTreeCounts(-owned->enterFrameInTree_);
    owned->parent_ = nullptr;
    if (dispose) {
        owned->dispose();
        deferDestroy(std::move(owned));
        return nullptr;
    }
    return owned;
}

std::unique_ptr<DisplayObject> Container::removeChildAt(size_t index, bool dispose) {
    if (index >= children_.size()) return nullptr;
    return removeChild(children_[index].get(), dispose);
}

void Container::removeChildren(bool dispose) {
    while (!children_.empty()) {
        const size_t before = children_.size();
        // With dispose false the children are still destroyed later, since nobody receives them;
        // only the dispose() call is left out.
        if (auto owned = removeChild(children_.back().get(), dispose)) deferDestroy(std::move(owned));
        // With 3 children and a handler that adds one during the removal, the size is 3 before and
        // after, so the loop ends with children left. Callers cannot count on an empty list in
        // that case.
        if (children_.size() >= before) break;   // a handler re-added something; stop rather than spin
    }
}

DisplayObject* Container::getChildAt(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

DisplayObject* Container::getChildByName(const std::string& n) const {
    for (const auto& c : children_)
        if (c->name() == n) return c.get();
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Container::setChildIndex(DisplayObject* child, size_t index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    auto owned = std::move(children_[static_cast<size_t>(from)]);
    children_.erase(children_.begin() + from);
    // The index refers to the list without the child: moving A to 2 in A B C D first leaves B C D,
    // then gives B C A D. No events are sent, as the parent stays the same.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

void Container::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const auto& a, const auto& b) { return less(*a, *b); });
}

Rect Container::childBounds(const DisplayObject* space) const {
    // An empty container still has a position: a zero-sized rectangle at its own origin, expressed
    // in the given space.
    if (children_.empty()) {
        const Point p = transformationMatrixTo(space).apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    Rect r = children_.front()->getBounds(space);
    for (size_t i = 1; i < children_.size(); ++i) r = r.unite(children_[i]->getBounds(space));
    return r;
}

Rect Container::getBounds(const DisplayObject* space) const {
    Rect r = childBounds(space);
    // The clip is in local coordinates, so it has to be brought into the target space before the
    // two can be intersected.
    if (clipRect_) r = r.intersect(transformationMatrixTo(space).transformRect(*clipRect_));
    return r;
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    // The last child is drawn on top and so is asked first. The point is taken into each child's
    // coordinates through the inverse matrix, which does not exist when the determinant is 0, as
    // with a horizontal scale of 0. The container itself is never the hit, so gaps between
    // children return null.
    for (size_t i = children_.size(); i-- > 0;) {
        DisplayObject* c = children_[i].get();
        const Matrix m = c->transformationMatrix();
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12) continue;   // flattened: covers nothing
        if (DisplayObject* hit = c->hitTest(m.inverted().apply(local))) return hit;
    }
    return nullptr;
}

void Container::render(RenderSupport& support, double parentAlpha) {
    if (clipRect_ && !support.pushClip(*clipRect_)) return;   // fully clipped away
    for (size_t i = 0; i < children_.size(); ++i) renderChild(*children_[i], support, parentAlpha);
    // popClip matches only a pushClip that returned true; the early return above leaves without
    // it.
    if (clipRect_) support.popClip();
}

void Container::dispose() {
    if (isDisposed()) return;
    // A child's dispose may take itself or a sibling off this list (a field on the overlay going
    // back to its owner): walk a copy and dispose only what is still ours and alive.
    std::vector<std::pair<DisplayObject*, LifetimeRef>> kids;
    kids.reserve(children_.size());
    for (const auto& c : children_) kids.emplace_back(c.get(), c->lifetimeRef());
    // The ref comes first, since an earlier child's dispose may have destroyed this one. Disposed
    // children stay in the list and are deleted with the container.
    for (auto& [c, ref] : kids)
        if (ref.alive() && c->parent_ == this) c->dispose();
    DisplayObject::dispose();
}

} // namespace eng

/*
 * Fits a fixed logical area into the window and runs what happens on it: frames, drawing and
 * touches. setViewport derives the scale and offsets that both drawing and touch conversion use,
 * so the picture and its touch area stay aligned. advanceTime collects the enter-frame listeners
 * before calling them, since a handler may change the tree. A touch is bound to its target at
 * Began and follows it until it ends, through the records in touches_. Raw object pointers are
 * kept beside a lifetime reference, which has to be checked before the pointer is used.
 */
#include "engine/display/Stage.h"

#include "engine/render/RenderSupport.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

Stage::Stage(double width, double height) : stageW_(width), stageH_(height) {
    setViewport(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

Stage::~Stage() {
    // No removal events while tearing down: handlers might reach objects already gone.
    dispose();
    flushDisposed();
}

void Stage::setStageSize(double w, double h) {
    // setViewport divides by both sizes, so zero or negative ones are refused and the old size
    // stays.
    if (w <= 0 || h <= 0) return;
    stageW_ = w;
    stageH_ = h;
    setViewport(viewW_, viewH_);
}

void Stage::setViewport(int windowW, int windowH) {
    // At least one pixel each way, so a window reported as 0 x 0 cannot make viewScale_ zero,
    // which windowToStage divides by.
    viewW_ = std::max(1, windowW);
    viewH_ = std::max(1, windowH);
    // The smaller ratio lets the whole stage fit: 480 x 800 in a 1080 x 1920 window gives
    // min(2.25, 2.4) = 2.25, a picture of 1080 x 1800 and offY_ = 60.
    viewScale_ = std::min(viewW_ / stageW_, viewH_ / stageH_);
    // Whole-pixel bars keep the picture crisp.
    offX_ = std::floor((viewW_ - stageW_ * viewScale_) / 2) + shiftX_;
    offY_ = std::floor((viewH_ - stageH_ * viewScale_) / 2);
}

void Stage::setViewportShift(double px) {
    shiftX_ = px;
    setViewport(viewW_, viewH_);
}

Matrix Stage::stageToWindowMatrix() const { return {viewScale_, 0, 0, viewScale_, offX_, offY_}; }

// Exact inverse of stageToWindow. With scale 2.25 and offY_ 60, window y 960 becomes stage y 400;
// a point in the bars falls outside the stage and hitTest rejects it.
Point Stage::windowToStage(Point p) const { return {(p.x - offX_) / viewScale_, (p.y - offY_) / viewScale_}; }

Point Stage::stageToWindow(Point p) const { return {p.x * viewScale_ + offX_, p.y * viewScale_ + offY_}; }

void Stage::advanceTime(double dt) {
    std::vector<std::pair<DisplayObject*, LifetimeRef>> listeners;
    // An explicit stack instead of recursion. Children are pushed last to first, so they are
    // popped in child order and a parent's listener comes before those of its children.
    std::vector<DisplayObject*> todo{this};
    while (!todo.empty()) {
        DisplayObject* o = todo.back();
        todo.pop_back();
        if (o->hasEnterFrameListener()) listeners.emplace_back(o, o->lifetimeRef());
        // Most of a tree (screens, popups kept for later) listens to nothing.
        if (Container* c = o->asContainer())
            for (size_t i = c->numChildren(); i-- > 0;)
                if (DisplayObject* child = c->getChildAt(i); child->hasEnterFrameListenerBelow()) todo.push_back(child);
    }
    // The lifetime test must come before o->stage(), because an earlier handler may have destroyed
    // the object. Objects added by a handler wait for the next call.
    for (auto& [o, ref] : listeners) {
        // Removed from the stage by an earlier handler this frame: it no longer gets frames.
        if (!ref.alive() || o->stage() != this) continue;
        EnterFrameEvent e(dt);
        o->dispatchEvent(e);
    }
    flushDisposed();
}

// Only direct children are sorted into the two passes; anything deeper is drawn with the child
// that holds it. The clip is popped only if pushClip accepted it.
void Stage::drawTree(RenderSupport& support, std::optional<bool> nativeViews) {
    support.push(transformationMatrix(), tint(), desaturated(), blendMode() == BlendMode::Auto ? BlendMode::Normal
                                                                                                 : blendMode());
    if (!nativeViews) Container::render(support, alpha());
    else if (!clipRect() || support.pushClip(*clipRect())) {
        for (size_t i = 0; i < numChildren(); ++i)
            if (DisplayObject* c = getChildAt(i); isNativeView(c) == *nativeViews) renderChild(*c, support, alpha());
        if (clipRect()) support.popClip();
    }
    support.pop();
    support.flush();
}

void Stage::render(Renderer& r) {
    if (!rendering_) return;
    const uint32_t rgba = (color_ << 8) | 0xFF;
    // The size tests catch bars that the offsets miss: a 481 x 800 window around a 480 x 800 stage
    // floors half a pixel to offX_ = 0, yet one column stays uncovered on the right.
    const bool letterboxed = offX_ > 0 || offY_ > 0 || stageW_ * viewScale_ < viewW_ || stageH_ * viewScale_ < viewH_;
    r.beginFrame(letterboxed ? 0x000000FFu : rgba);
    if (letterboxed) {
        const Rect a = stageToWindowMatrix().transformRect({0, 0, stageW_, stageH_});
        r.fillRect({static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
                    static_cast<int>(std::lround(a.width)), static_cast<int>(std::lround(a.height))},
                   rgba);
    }
    {
        RenderSupport support(r, stageToWindowMatrix());
        if (nativeViews_.empty()) {
            if (visible()) drawTree(support);
            overlay_.render(support);
        } else {
            // The stand-ins of native views lie over the whole app, the software layer included,
            // as a phone's own views do.
            if (visible()) drawTree(support, false);
            overlay_.render(support);
            if (visible()) drawTree(support, true);
        }
        support.flush();
    }
    lastDrawCalls_ = r.stats().drawCalls;
    r.endFrame();
    flushDisposed();
}

void Stage::setNativeView(DisplayObject* child, bool on) {
    // Drops the child's old entry along with dead ones, so turning it on twice leaves a single
    // entry.
    std::erase_if(nativeViews_, [child](const auto& v) { return v.first == child || !v.second.alive(); });
    if (on && child) nativeViews_.emplace_back(child, child->lifetimeRef());
}

bool Stage::isNativeView(const DisplayObject* child) const {
    // Comparing addresses is not enough, since a new object may be allocated where a dead one was.
    for (const auto& [obj, alive] : nativeViews_)
        if (obj == child && alive.alive()) return true;
    return false;
}

std::optional<Bitmap> Stage::capture(Renderer& r, std::optional<Rect> region, double scale) {
    const Rect area = region.value_or(Rect{0, 0, stageW_, stageH_});
    if (area.empty() || scale <= 0) return std::nullopt;
    // Rounded up so that a partly covered last pixel is kept: 10.5 points at scale 1 need 11
    // pixels.
    const int w = static_cast<int>(std::ceil(area.width * scale)), h = static_cast<int>(std::ceil(area.height * scale));
    if (!r.beginTarget(w, h)) return std::nullopt;
    r.beginFrame((color_ << 8) | 0xFF);
    {
        // Moves the region's corner to the origin, then scales: for a region starting at x = 100
        // and scale 2, x = 110 lands on pixel 20.
        RenderSupport support(r, Matrix::translation(-area.x, -area.y).then({scale, 0, 0, scale, 0, 0}));
        // The stand-ins of native views are drawn on the screen only, as a phone's are.
        if (visible()) drawTree(support, false);
    }
    return r.endTarget();
}

namespace {
// Whether the touch began on (or now lands on) a native view's stand-in: those lie above the
// software layer and take their touches first.
bool onNativeView(const Stage& stage, const DisplayObject* hit) {
    // Climbs to the direct child of the stage that holds the hit, as only those are tested.
    for (; hit; hit = hit->parent())
        if (hit->parent() == &stage) return stage.isNativeView(hit);
    return false;
}
} // namespace

void Stage::handleWindowTouch(int id, TouchPhase phase, double wx, double wy) {
    if (const Point s = windowToStage({wx, wy}); !nativeViews_.empty()) {
        const auto it = touches_.find(id);
        // Only Began looks under the finger. Later phases use the recorded target, so a drag begun
        // on a native view stays with it after leaving its area.
        const DisplayObject* hit = phase == TouchPhase::Began ? hitTestStage(s)
                                   : it != touches_.end() && it->second.alive.alive() ? it->second.target
                                                                                      : nullptr;
        if (onNativeView(*this, hit)) {
            dispatchTouch(id, phase, s.x, s.y);
            return;
        }
    }
    if (overlay_.handleTouch(id, phase, wx, wy)) {
        // A touch may begin on the stage and end on the layer, for instance when a modal item
        // appears in between; its record must not linger.
        if (phase == TouchPhase::Ended) touches_.erase(id);
        return;
    }
    const Point s = windowToStage({wx, wy});
    dispatchTouch(id, phase, s.x, s.y);
}

void Stage::handleTouch(int id, TouchPhase phase, double sx, double sy) {
    const Point w = stageToWindow({sx, sy});
    if (!nativeViews_.empty()) {
        handleWindowTouch(id, phase, w.x, w.y);
        return;
    }
    if (overlay_.handleTouch(id, phase, w.x, w.y)) {
        if (phase == TouchPhase::Ended) touches_.erase(id);
        return;
    }
    dispatchTouch(id, phase, sx, sy);
}

void Stage::dispatchTouch(int id, TouchPhase phase, double sx, double sy) {
    Touch t;
    t.id = id;
    t.phase = phase;
    t.globalX = sx;
    t.globalY = sy;
    if (phase == TouchPhase::Began) {
        DisplayObject* target = hitTestStage({sx, sy});
        // Stored even without a target, so that later phases find a record and stop at the null
        // check.
        touches_[id] = {target, target ? target->lifetimeRef() : LifetimeRef(), sx, sy};
        t.previousGlobalX = sx;
        t.previousGlobalY = sy;
        t.target = target;
        if (!target) return;
        TouchEvent e(t);
        target->dispatchEvent(e);
        return;
    }
    auto it = touches_.find(id);
    if (it == touches_.end()) return;   // began elsewhere (e.g. on the overlay)
    // A copy, because the erase below invalidates the iterator. The record is also updated before
    // dispatching, as a handler may call cancelTouches.
    TouchState st = it->second;
    t.previousGlobalX = st.lastX;
    t.previousGlobalY = st.lastY;
    t.target = st.target;
    if (phase == TouchPhase::Ended) touches_.erase(it);
    else {
        it->second.lastX = sx;
        it->second.lastY = sy;
    }
    if (!st.target || !st.alive.alive()) return;
    TouchEvent e(t);
    st.target->dispatchEvent(e);
}

DisplayObject* Stage::hitTestStage(Point p) { return hitTest(globalToLocal(p)); }

// Targets get no Ended event; later phases of these touches find no record and are ignored by
// dispatchTouch.
void Stage::cancelTouches() { touches_.clear(); }

// The logical area, whatever the children cover.
Rect Stage::getBounds(const DisplayObject* space) const {
    return transformationMatrixTo(space).transformRect({0, 0, stageW_, stageH_});
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (!Rect{0, 0, stageW_, stageH_}.contains(local)) return nullptr;
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    return this;   // empty stage area: the stage itself takes the touch
}

} // namespace eng

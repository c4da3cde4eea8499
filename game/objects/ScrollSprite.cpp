/*
 * Scrolls a content sprite that holds the rows, by finger and then by its own momentum. initData()
 * takes over the rows, chains them along the axis and works out the scroll limits; init() adds the
 * listeners that bring the list to life, and destroy() removes them. Touch events move the content
 * at once, while the enter-frame step measures the speed of the drag and, after release, uses it
 * to glide or pulls the content back within its limits. After the owner appends rows, update()
 * must run before they join.
 */
#include "objects/ScrollSprite.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/TouchEvent.h"

namespace vn {
namespace {
constexpr double kPull = 0.2;         // share of the remaining gap closed per frame past an end
constexpr double kSnap = 1.0;         // closer than this to the end: set on it
constexpr double kFriction = 0.95;    // speed kept per frame
constexpr double kStop = 1.0;         // slower than this: at rest
constexpr double kRowBounce = -0.2;   // a ROW glide that hits an end comes back with this share
} // namespace

ScrollSprite::ScrollSprite() : held_(std::make_unique<eng::Sprite>()) {
    _sp = addChild(std::make_unique<eng::Sprite>());
}

ScrollSprite::~ScrollSprite() = default;

double ScrollSprite::position() const { return _direction == ROW ? _sp->x() : _sp->y(); }

void ScrollSprite::setScroll(double p) {
    if (_direction == ROW) _sp->setX(p);
    else _sp->setY(p);
}

// Rows already in the content are left alone, so repeated calls are harmless. A row is owned by
// its parent, so one without a parent has no owner to take it from and is refused with a warning.
void ScrollSprite::attachRow(eng::DisplayObject* row) {
    if (!row || row->parent() == _sp) return;
    eng::Container* from = row->parent();
    if (!from) {
        eng::logWarn("ScrollSprite: a row without a holder cannot join the list");
        return;
    }
    if (auto owned = from->removeChild(row, false)) _sp->addChild(std::move(owned));
}

void ScrollSprite::initData(Rows* data, std::optional<eng::Rect> rect, int direction, double dist, bool clip,
                            std::optional<eng::Rect> realVisible) {
    while (_sp->numChildren() > 0) held_->addChild(_sp->removeChildAt(0, false));
    setClipRect(clip && rect ? rect : std::nullopt);
    _clipFlag = clip;
    _rect = rect;
    _direction = direction;
    _data = data;
    _dist = dist;
    _dataLen = data ? data->size() : 0;
    _realVisible = realVisible;
    if (data)
        for (auto* row : *data) attachRow(row);
    layout();
    update();
}

// The first row keeps its place and each later one is set from the row before it. A _dist of -1
// packs them by size; any other value is the distance from start to start, not the gap: with 100
// the rows stand at 0, 100, 200. A null entry is skipped, and the row after it stays where it was.
void ScrollSprite::layout() {
    if (!_data) return;
    for (size_t i = 1; i < _data->size(); ++i) {
        eng::DisplayObject* prev = (*_data)[i - 1];
        eng::DisplayObject* row = (*_data)[i];
        if (!prev || !row) continue;
        if (_direction == ROW) row->setX(prev->x() + (_dist == -1 ? prev->width() : _dist));
        else row->setY(prev->y() + (_dist == -1 ? prev->height() : _dist));
    }
}

void ScrollSprite::computeRange() {
    const double extent = _direction == ROW ? _sp->width() : _sp->height();
    const double view = _rect ? (_direction == ROW ? _rect->width : _rect->height) : 0;
    _dragMax = 0;
    // Content 900 long in a view of 300 can go down to -600. Content shorter than the view gives
    // 0, which holds the list at its start. With no rectangle the view counts as 0.
    _dragMin = std::min(0.0, -(extent - view));
}

// Can be called again to stop a glide; the id checks keep the listeners single.
void ScrollSprite::init(bool resetPos) {
    if (!touchId_) touchId_ = addEventListener(eng::events::Touch, [this](eng::Event& e) { dragHandler(e); });
    if (!frameId_) frameId_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) { enterHandler(); });
    _dragSpeed = 0;
    _dragBack = 0;
    if (resetPos) _sp->setPosition(0, 0);
}

void ScrollSprite::destroy() {
    if (touchId_) removeEventListener(eng::events::Touch, touchId_);
    if (frameId_) removeEventListener(eng::events::EnterFrame, frameId_);
    touchId_ = frameId_ = 0;
    _drag = false;
}

void ScrollSprite::update(bool resetPos, bool relayout, std::optional<eng::Rect> newRect) {
    if (newRect) {
        _rect = newRect;
        if (_clipFlag) setClipRect(newRect);
    }
    _dataLen = _data ? _data->size() : 0;
    // The number of children is taken as the number of rows already joined, so new rows must be at
    // the end: with 3 joined and 5 listed, rows 3 and 4 are attached. They are given a place along
    // the axis only when relayout is set.
    for (size_t i = _sp->numChildren(); i < _dataLen; ++i) attachRow((*_data)[i]);
    if (relayout) layout();
    // Measured after attaching and layout, since both change the content's size.
    computeRange();
    if (resetPos) {
        _dragSpeed = 0;
        _dragBack = 0;
        _sp->setPosition(0, 0);
    }
    cull();
}

void ScrollSprite::disposeData() {
    if (!_data) return;
    for (auto* row : *_data) {
        if (!row) continue;
        // The row may hang in the content, in held_ or elsewhere; whichever parent has it gives it
        // up. The owner's vector is not emptied here and must not be used for these rows again.
        if (row->parent()) row->parent()->removeChild(row, true);
        else row->dispose();
    }
    held_->removeChildren(true);
    _data = nullptr;
    _dataLen = 0;
}

std::vector<std::unique_ptr<eng::DisplayObject>> ScrollSprite::takeReleased() {
    // Also returns rows that were adopted but have not been laid out yet.
    std::vector<std::unique_ptr<eng::DisplayObject>> out;
    while (held_->numChildren() > 0) out.push_back(held_->removeChildAt(0, false));
    return out;
}

void ScrollSprite::chkRealVisible() {
    if (!_realVisible || !_data) return;
    // The owner may have shortened the list since the last update(), so the smaller count keeps
    // the index in range.
    const size_t n = std::min(_dataLen, _data->size());
    for (size_t i = 0; i < n; ++i) {
        eng::DisplayObject* row = (*_data)[i];
        if (!row) continue;
        // Measured in this sprite's space, which stays still while the content moves, so the
        // scroll is included. Rows that merely touch the rectangle's edge do not count as
        // overlapping.
        const eng::Rect b = row->getBounds(this);
        const bool overlaps = b.x < _realVisible->right() && b.right() > _realVisible->x &&
                              b.y < _realVisible->bottom() && b.bottom() > _realVisible->y;
        row->setAlpha(overlaps ? 1 : 0);
    }
}

void ScrollSprite::dragHandler(eng::Event& e) {
    auto& t = static_cast<eng::TouchEvent&>(e);
    switch (t.phase()) {
    case eng::TouchPhase::Began:
        _dragSpeed = 0;
        // Sample from here: a sample left from an earlier drag would fling the list on a tap.
        _dragBack = position();
        _drag = true;
        break;
    case eng::TouchPhase::Ended:
        // The last measured speed is left in place and becomes the glide.
        _drag = false;
        break;
    case eng::TouchPhase::Moved:
        if (!_drag) break;
        {
            const eng::Point m = t.getMovement(this);
            // No limit is applied here, so the finger can pull the list past an end; the
            // enter-frame step brings it back after release.
            setScroll(position() + (_direction == ROW ? m.x : m.y));
            cull();
        }
        break;
    }
}

void ScrollSprite::enterHandler() {
    double p = position();
    if (_drag) {
        // The way covered since the last frame: from -40 to -52 is -12, which friction below turns
        // into -11.4. A finger that rests for a frame brings it to 0, so letting go then causes no
        // glide.
        _dragSpeed = p - _dragBack;
        _dragBack = p;
    } else {
        const bool row = _direction == ROW;
        const auto pullTo = [&](double end) {
            // Starting 50 past an end, the gap shrinks to 40, then 32, and so on; without the snap
            // it would approach the end but never settle on it.
            p += (end - p) * kPull;
            if (std::fabs(end - p) < kSnap) p = end;
            setScroll(p);
            cull();
        };
        if (p < _dragMin || p > _dragMax) {
            // Past an end: ROW lists drop the speed, COL lists let it decay during the pull.
            if (row) _dragSpeed = 0;
            pullTo(p < _dragMin ? _dragMin : _dragMax);
        } else {
            p += _dragSpeed;
            const bool over = p > _dragMax, under = p < _dragMin;
            if (over || under) {
                p = over ? _dragMax : _dragMin;
                // A ROW glide hitting an end at -20 turns back at 4, while a COL glide stops dead.
                _dragSpeed = row ? _dragSpeed * kRowBounce : 0;
            }
            setScroll(p);
            // Needed here because a speed of 0 skips the refresh at the bottom.
            if (over || under) cull();
        }
    }
    if (_dragSpeed != 0) {
        // Applied during a drag too, where the next frame measures the speed afresh.
        _dragSpeed *= kFriction;
        if (std::fabs(_dragSpeed) < kStop) _dragSpeed = 0;
        cull();
    }
}

} // namespace vn

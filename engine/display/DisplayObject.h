#pragma once
// The base of everything in the display tree: transform, colour state, bounds, hit-testing,
// events and disposal. Children are owned by their Container through std::unique_ptr.
#include "engine/core/Geometry.h"
#include "engine/core/Lifetime.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Container;
class Stage;
class RenderSupport;

class DisplayObject {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // --- transform (rotation in radians, applied as scale, rotate, translate around the pivot)
    double x() const { return x_; }
    double y() const { return y_; }
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    bool touchable() const { return touchable_; }
    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setPosition(double px, double py) { x_ = px; y_ = py; }
    void setPivotX(double v) { pivotX_ = v; }
    void setPivotY(double v) { pivotY_ = v; }
    void setPivot(double px, double py) { pivotX_ = px; pivotY_ = py; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    void setScale(double both) { scaleX_ = scaleY_ = both; }
    // Normalised to (-pi, pi].
    void setRotation(double radians);
    void setAlpha(double v);
    void setVisible(bool v) { visible_ = v; }
    void setTouchable(bool v) { touchable_ = v; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // --- colour: tint multiplies (0xRRGGBB, 0xFFFFFF = none); both act on the whole subtree.
    uint32_t tint() const { return tint_; }
    void setTint(uint32_t rgb) { tint_ = rgb & 0xFFFFFFu; }
    bool desaturated() const { return desaturated_; }
    void setDesaturated(bool d) { desaturated_ = d; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }

    // --- tree
    Container* parent() const { return parent_; }
    Stage* stage() const;              // null when not on a stage
    DisplayObject* root() const;       // topmost ancestor (the stage when on one)

    virtual Matrix transformationMatrix() const;                       // local -> parent
    Matrix transformationMatrixTo(const DisplayObject* space) const;   // local -> space; nullptr = global
    // Bounds in the given space (nullptr = global); containers include hidden children.
    virtual Rect getBounds(const DisplayObject* space) const;
    double width() const;   // bounds in the parent's space
    double height() const;
    void setWidth(double w);   // through scaleX
    void setHeight(double h);  // through scaleY
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // The object hit at a local point, or null; respects visible and touchable (alpha 0 still hits).
    virtual DisplayObject* hitTest(Point local);
    // Whether a stage point lands on this object (or a descendant) as a touch would if nothing lay on
    // top: visible and touchable here and in every ancestor, inside every enclosing clip.
    bool hitTestStagePoint(Point stagePt) const;
    virtual void render(RenderSupport& support, double parentAlpha);

    // --- events: listeners are owned by this object and die with it
    using ListenerId = uint64_t;
    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> fn);
    void removeEventListener(const std::string& type, ListenerId id);
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;
    // Runs this object's listeners, then its ancestors' when e.bubbles.
    void dispatchEvent(Event& e);
    void dispatchEventWith(const std::string& type, bool bubbles = false);
    // Dispatches a non-bubbling event to this object and its whole subtree.
    void broadcastEvent(Event& e);
    // Counted as listeners come and go: the stage asks it once a frame.
    bool hasEnterFrameListener() const { return enterFrameListeners_ > 0; }
    // This object or one below it listens for frames: the stage's walk skips subtrees without.
    bool hasEnterFrameListenerBelow() const { return enterFrameInTree_ > 0; }
    // The object as a container, without a cast (null for a leaf).
    virtual Container* asContainer() { return nullptr; }

    // Detaches from the parent. The object is then destroyed at the end of the frame (disposed
    // first when dispose is true). To keep it, use Container::removeChild(obj, false).
    void removeFromParent(bool dispose = false);
    // Recursive; kills lifetime() so owned tweens, calls and listeners die; idempotent.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }
    LifetimeRef lifetimeRef() const { return lifetime_.ref(); }

    // Destroys the objects whose destruction was deferred (the frame loop calls it once a frame).
    static void flushDisposed();
    static size_t pendingDisposals();

protected:
    // Renders a child with its transform, colour, blend and alpha applied.
    static void renderChild(DisplayObject& child, RenderSupport& support, double parentAlpha);
    // The local rectangle a leaf covers (for bounds and hit tests).
    virtual Rect localBounds() const { return {}; }
    static void deferDestroy(std::unique_ptr<DisplayObject> obj);

private:
    friend class Container;
    struct Listener {
        ListenerId id;
        std::string type;
        std::shared_ptr<std::function<void(Event&)>> fn;
    };
    void invokeListeners(Event& e);
    void countEnterFrameListeners();
    void setEnterFrameListeners(int n);
    // Adds delta to the subtree counts of this object and every ancestor.
    void addToTreeCounts(int delta);

    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true, desaturated_ = false, disposed_ = false;
    uint32_t tint_ = 0xFFFFFF;
    BlendMode blendMode_ = BlendMode::Auto;
    std::string name_;
    Container* parent_ = nullptr;
    std::vector<Listener> listeners_;
    int enterFrameListeners_ = 0;
    int enterFrameInTree_ = 0;   // this object's and its descendants' enter-frame listeners
    ListenerId nextListenerId_ = 1;
    Lifetime lifetime_;
};

} // namespace eng

#pragma once
// A display object with children, drawn in order (last on top), with an optional clip window.
#include "engine/display/DisplayObject.h"

#include <optional>

namespace eng {

class Container : public DisplayObject {
public:
    Container();
    ~Container() override;
    Container* asContainer() override { return this; }

    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        addChildAtImpl(std::unique_ptr<DisplayObject>(std::move(child)), children_.size());
        return raw;
    }
    template <class T>
    T* addChildAt(std::unique_ptr<T> child, size_t index) {
        T* raw = child.get();
        addChildAtImpl(std::unique_ptr<DisplayObject>(std::move(child)), index);
        return raw;
    }
    // Returns the child when dispose is false; when true it is disposed, destroyed at the end of the
    // frame, and null is returned. Null also when it is not a child.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::unique_ptr<DisplayObject> removeChildAt(size_t index, bool dispose = false);
    void removeChildren(bool dispose = true);

    DisplayObject* getChildAt(size_t index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    size_t numChildren() const { return children_.size(); }
    int getChildIndex(const DisplayObject* child) const;   // -1 when not a child
    void setChildIndex(DisplayObject* child, size_t index);
    bool contains(const DisplayObject* obj) const;          // itself or a descendant
    // Stable: children that compare equal keep their order.
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);

    // Clip window in local coordinates; limits drawing, hit-testing and bounds.
    void setClipRect(std::optional<Rect> r) { clipRect_ = r; }
    const std::optional<Rect>& clipRect() const { return clipRect_; }

    Rect getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, double parentAlpha) override;
    void dispose() override;

protected:
    // Bounds of the children only, without the clip (hooks for subclasses with their own drawing).
    Rect childBounds(const DisplayObject* space) const;

private:
    void addChildAtImpl(std::unique_ptr<DisplayObject> child, size_t index);

    std::vector<std::unique_ptr<DisplayObject>> children_;
    std::optional<Rect> clipRect_;
};

using Sprite = Container;

} // namespace eng

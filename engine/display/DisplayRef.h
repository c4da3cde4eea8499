#pragma once
// A display object held by something that does not own it: null once the display tree has
// destroyed it, so a late use never reaches a dead object.
#include "engine/core/Lifetime.h"

namespace eng {

template <class T>
class DisplayRef {
public:
    DisplayRef() = default;
    DisplayRef(T* obj) { set(obj); }  // NOLINT: a handle reads best made from the pointer
    void set(T* obj) {
        obj_ = obj;
        alive_ = obj ? obj->lifetimeRef() : LifetimeRef{};
    }
    void reset() { set(nullptr); }
    T* get() const { return obj_ && alive_.alive() ? obj_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* obj_ = nullptr;
    LifetimeRef alive_;
};

} // namespace eng

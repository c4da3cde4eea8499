#pragma once
// Animatables that end by themselves (tweens, delayed calls). A juggler drops one as soon as
// finished() turns true, so a cancelled or completed object is never advanced again.
#include "engine/anim/Animatable.h"

#include <type_traits>

namespace eng {

struct Expiring : Animatable {
    virtual bool finished() const = 0;
    // Stops at once; no further setter call or callback.
    virtual void cancel() = 0;
    // The object this acts on (identity only, never dereferenced); nullptr when none.
    virtual const void* target() const { return nullptr; }
};

// Target identity: the address of the most-derived object, so a Quad and the DisplayObject
// base of the same object name the same target.
template <class T>
const void* targetOf(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) {
        return p ? dynamic_cast<const void*>(p) : nullptr;
    } else {
        return p;
    }
}

} // namespace eng

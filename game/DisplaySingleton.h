#pragma once
// A singleton that is also a display object: made on first use, then handed to the display tree
// (which owns it from then on) while getInstance keeps reaching it. Once the tree has destroyed it,
// the next use makes a fresh one.
#include <memory>

#include "engine/core/Lifetime.h"

namespace vn {

template <class T>
class DisplaySingleton {
public:
    T& instance() {
        if (ptr_ && !owned_ && !alive_.alive()) ptr_ = nullptr;
        if (!ptr_) {
            owned_ = std::unique_ptr<T>(new T());
            ptr_ = owned_.get();
            alive_ = ptr_->lifetimeRef();
        }
        return *ptr_;
    }
    // Ownership for the display tree; null when it was handed over already.
    std::unique_ptr<T> take() {
        instance();
        return std::move(owned_);
    }
    bool exists() const { return ptr_ && (owned_ || alive_.alive()); }

private:
    std::unique_ptr<T> owned_;
    T* ptr_ = nullptr;
    eng::LifetimeRef alive_;
};

} // namespace vn

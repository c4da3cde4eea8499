#pragma once
// A weak handle to a tween or delayed call running on a juggler. It never keeps the object
// alive; once the object finished, was cancelled or dropped, active() is false and cancel()
// does nothing.
#include <memory>

namespace eng {

template <class T>
class AnimHandle {
public:
    AnimHandle() = default;
    AnimHandle(const std::shared_ptr<T>& p) : p_(p) {}  // NOLINT: implicit on purpose

    bool active() const {
        const auto s = p_.lock();
        return s && s->active();
    }
    void cancel() {
        if (const auto s = p_.lock()) s->cancel();
        p_.reset();
    }
    // The object while it still exists (for further setup right after creation), else nullptr.
    T* get() const { return p_.lock().get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return active(); }

private:
    std::weak_ptr<T> p_;
};

} // namespace eng

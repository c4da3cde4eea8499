#pragma once
// Lifetime tokens: an owner holds a Lifetime; anything that must not outlive the owner
// (tweens, delayed calls, listeners, late network completions) keeps a LifetimeRef and
// checks alive() before acting. Destroying or reset()ting the owner's Lifetime kills every ref.
#include <memory>

namespace eng {

class LifetimeRef {
public:
    LifetimeRef() = default;
    explicit LifetimeRef(std::weak_ptr<const char> w) : token_(std::move(w)) {}
    bool alive() const { return !token_.expired(); }
    explicit operator bool() const { return alive(); }
    // True when both refer to the same owner (and it is still alive).
    bool sameOwner(const LifetimeRef& o) const {
        return !token_.owner_before(o.token_) && !o.token_.owner_before(token_) && alive();
    }

private:
    std::weak_ptr<const char> token_;
};

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<const char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    Lifetime(Lifetime&&) = default;
    Lifetime& operator=(Lifetime&&) = default;

    LifetimeRef ref() const { return LifetimeRef(token_); }
    // Kills every ref handed out so far; later refs are valid again.
    void reset() { token_ = std::make_shared<const char>(0); }
    void kill() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<const char> token_;
};

} // namespace eng

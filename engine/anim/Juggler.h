#pragma once
// The animation clock. Everything that moves in seconds (tweens, delayed calls, movie clips,
// particles, timers) is advanced by a juggler; the app advances Juggler::main() once a frame.
// Tests and contests make private jugglers and advance them themselves.
//
// Objects may be added and removed at any time, also from inside a callback that runs during
// advanceTime: a removed object is never advanced again, an object added during advanceTime
// is first advanced on the next call. Nothing held here can dangle: shared objects are kept
// alive by the juggler, objects owned elsewhere are added with a LifetimeRef and dropped,
// never called, once it dies.
#include "engine/anim/Animatable.h"
#include "engine/core/Lifetime.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

struct Expiring;

class Juggler final : public Animatable {
public:
    Juggler() = default;
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // The app's juggler, advanced by the frame loop.
    static Juggler& main();

    // Shares ownership while the object runs. Tweens and delayed calls (Expiring) leave by
    // themselves once finished. Adding an object already here does nothing.
    void add(std::shared_ptr<Animatable> obj);
    // An object owned elsewhere (a movie clip, a timer): dropped once `alive` dies.
    void add(Animatable& obj, LifetimeRef alive);
    // The same for an object with its own lifetimeRef() (a movie clip, a nested juggler).
    template <class T>
        requires std::derived_from<T, Animatable> && requires(const T& o) {
            { o.lifetimeRef() } -> std::convertible_to<LifetimeRef>;
        }
    void add(T& obj) {
        add(static_cast<Animatable&>(obj), obj.lifetimeRef());
    }
    void remove(const Animatable* obj);
    // Removes every tween and delayed call acting on `target` (see targetOf), cancelling them.
    void removeByTarget(const void* target);
    // Removes everything (cancelling tweens and delayed calls).
    void purge();
    bool contains(const Animatable* obj) const;
    // Objects that would be advanced by the next call.
    std::size_t size() const;
    // Seconds advanced so far.
    double elapsedTime() const { return elapsed_; }

    void advanceTime(double dt) override;

    // Lets a juggler run inside another one: parent.add(child).
    LifetimeRef lifetimeRef() const { return lifetime_.ref(); }

private:
    struct Entry {
        Animatable* obj = nullptr;
        std::shared_ptr<Animatable> shared;  // set for shared entries
        Expiring* expiring = nullptr;        // shared entries only: the object itself, if Expiring
        LifetimeRef alive;                   // raw entries only
        bool removed = false;
    };
    bool live(const Entry& e) const;
    void drop(Entry& e, bool cancel);
    void compact();

    std::vector<Entry> entries_;
    int depth_ = 0;  // > 0 while advancing; removals only mark entries then
    double elapsed_ = 0;
    Lifetime lifetime_;
};

} // namespace eng

/*
 * Exercises the Juggler's bookkeeping: what happens to its entries when they are added, removed or
 * destroyed, above all while it is advancing them. Small Animatable types count their advances and
 * can run a hook, which lets one entry change the juggler in the middle of a frame. Entries come
 * in two kinds: those added by shared_ptr, which the juggler helps to keep alive, and those added
 * by reference, which it drops when they die. Further tests cover removal by target, a juggler
 * inside a juggler, purging and the shared main instance.
 */
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace eng;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct Counter : Animatable {
    int calls = 0;
    // Runs after the count has gone up, so a hook that removes its own object still leaves that
    // advance counted.
    std::function<void()> onAdvance;
    void advanceTime(double) override {
        ++calls;
        if (onAdvance) onAdvance();
    }
};

// Owned elsewhere and added by reference; counts into a record that outlives it.
struct Tracked : Animatable {
    explicit Tracked(int& c) : calls(c) {}
    int& calls;
    // Dies together with the object, which is how the juggler learns that the reference it was
    // given is no longer valid.
    Lifetime life;
    void advanceTime(double) override { ++calls; }
};

TEST(Juggler, RemovalAndAdditionDuringAdvance) {
    Juggler j;
    auto a = std::make_shared<Counter>();
    auto b = std::make_shared<Counter>();
    auto c = std::make_shared<Counter>();
    auto late = std::make_shared<Counter>();
    j.add(a);
    j.add(b);
    j.add(c);
    // a removes the next object, itself, and adds one more; c is still advanced this frame.
    Counter* rawA = a.get();
    // Captures the raw pointer, since a shared_ptr to a inside its own hook would form a cycle and
    // weakA would never expire. The hook still uses its captures after removing a, so the juggler
    // must hold a until the call returns.
    a->onAdvance = [&] {
        j.remove(b.get());
        j.remove(rawA);
        j.add(late);
    };
    std::weak_ptr<Counter> weakA = a;
    a.reset();  // only the juggler keeps it alive, across its own removal
    j.advanceTime(kDt);
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(b->calls, 0);
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(late->calls, 0);  // added during the frame: advanced from the next one
    EXPECT_TRUE(j.contains(late.get()));
    EXPECT_FALSE(j.contains(b.get()));
    j.advanceTime(kDt);
    EXPECT_EQ(late->calls, 1);
    EXPECT_EQ(c->calls, 2);
    EXPECT_EQ(j.size(), 2u);
}

TEST(Juggler, AddingTwiceAdvancesOnce) {
    Juggler j;
    auto a = std::make_shared<Counter>();
    j.add(a);
    j.add(a);
    j.advanceTime(kDt);
    EXPECT_EQ(a->calls, 1);
}

TEST(Juggler, ObjectsAddedByReferenceAreDroppedWhenTheirLifetimeDies) {
    Juggler j;
    int calls = 0;
    auto t = std::make_unique<Tracked>(calls);
    j.add(*t, t->life.ref());
    j.advanceTime(kDt);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(j.contains(t.get()));
    t.reset();
    // A dead entry no longer counts even before the next advance.
    EXPECT_EQ(j.size(), 0u);
    j.advanceTime(kDt);
    EXPECT_EQ(calls, 1);

    // Destroyed by an earlier object during the same frame.
    auto victim = std::make_unique<Tracked>(calls);
    auto killer = std::make_shared<Counter>();
    killer->onAdvance = [&] { victim.reset(); };
    // Added before the victim, so it runs first and destroys the victim before its turn in the
    // same frame.
    j.add(killer);
    j.add(*victim, victim->life.ref());
    j.advanceTime(kDt);
    EXPECT_EQ(calls, 1);
}

TEST(Juggler, RemoveByTargetTakesTweensAndCallsOfThatTarget) {
    Juggler j;
    int target = 0, other = 0, fired = 0;
    auto t1 = Tween::create(&target, 1);
    t1->animateFromTo("", [](double) {}, 0, 1);
    auto t2 = Tween::create(&other, 1);
    t2->animateFromTo("", [](double) {}, 0, 1);
    auto call = std::make_shared<DelayedCall>(0.5, [&] { ++fired; });
    // Without a target the call could not be matched by removeByTarget; its callback alone says
    // nothing about which object it belongs to.
    call->setTarget(&target);
    j.add(t1);
    j.add(t2);
    j.add(call);
    j.removeByTarget(&target);
    EXPECT_FALSE(t1->active());
    EXPECT_FALSE(call->active());
    EXPECT_TRUE(j.contains(t2.get()));
    // One second is enough both to finish t2 and to pass the call's 0.5 s delay, so a fired count
    // of 0 shows that the call was really cancelled.
    j.advanceTime(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(j.size(), 0u);  // t2 completed
}

TEST(Juggler, NestedJugglerAndPurge) {
    Juggler outer;
    auto inner = std::make_unique<Juggler>();
    auto a = std::make_shared<Counter>();
    inner->add(a);
    outer.add(*inner);
    outer.advanceTime(kDt);
    EXPECT_EQ(a->calls, 1);
    EXPECT_DOUBLE_EQ(inner->elapsedTime(), kDt);
    // The outer juggler holds the inner one by reference only. Once it is gone, a receives no more
    // time although the test still owns a.
    inner.reset();
    outer.advanceTime(kDt);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(outer.size(), 0u);

    int fired = 0;
    auto call = std::make_shared<DelayedCall>(0.1, [&] { ++fired; });
    outer.add(call);
    outer.purge();
    EXPECT_FALSE(call->active());
    outer.advanceTime(1);
    EXPECT_EQ(fired, 0);
}

TEST(Juggler, MainIsOneInstanceAndMayHoldTweensAtExit) {
    Juggler& main = Juggler::main();
    EXPECT_EQ(&main, &Juggler::main());
    // Left running on purpose: tearing down the main juggler at exit must stay clean.
    static double value = 0;
    auto t = Tween::create(&value, 100);
    t->animate("v", [] { return value; }, [](double v) { value = v; }, 1);
    main.add(t);
    // One frame of a 100 s tween moves the value by only about 1/6000, hence the check for greater
    // than 0.
    main.advanceTime(kDt);
    EXPECT_GT(value, 0);
}

} // namespace

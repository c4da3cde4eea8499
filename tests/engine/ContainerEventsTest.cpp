/*
 * Checks the display tree: child order and ownership, events on joining and leaving the stage,
 * enter-frame delivery, bubbling, and disposal. A container owns its children through unique_ptr;
 * removing one hands it back or, with dispose set, marks it disposed and queues it in a list
 * shared by all display objects. That list is emptied by flushDisposed or at the end of
 * Stage::advanceTime, so raw pointers in these tests stay readable until then. LifetimeRef tells
 * later whether an object is still alive.
 */
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

using namespace eng;

TEST(Container, AddRemoveIndexAndNames) {
    Sprite box;
    auto* a = box.addChild(std::make_unique<Quad>(1, 1));
    // Inserting at index 0 pushes the first child to index 1.
    auto* b = box.addChildAt(std::make_unique<Quad>(1, 1), 0);
    b->setName("b");
    EXPECT_EQ(box.getChildAt(0), b);
    EXPECT_EQ(box.getChildAt(1), a);
    EXPECT_EQ(box.getChildAt(2), nullptr);
    EXPECT_EQ(box.getChildByName("b"), b);
    // An index past the end is held at the last place, here 1.
    box.setChildIndex(b, 5);
    EXPECT_EQ(box.getChildIndex(b), 1);

    // With false the caller becomes the owner, so the object lives on without a parent and can be
    // added again.
    auto kept = box.removeChild(a, false);
    ASSERT_EQ(kept.get(), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(a->isDisposed());
    EXPECT_EQ(box.numChildren(), 1u);
    box.addChild(std::move(kept));
    EXPECT_EQ(a->parent(), &box);

    // With true nothing is handed back: the object waits in the queue, and the flush below frees
    // it. The pointer b must not be used after that.
    EXPECT_EQ(box.removeChild(b, true), nullptr);
    EXPECT_TRUE(b->isDisposed());   // still readable until the end of the frame
    EXPECT_EQ(DisplayObject::pendingDisposals(), 1u);
    DisplayObject::flushDisposed();
    EXPECT_EQ(DisplayObject::pendingDisposals(), 0u);
    // Not a child: nothing happens.
    Quad stranger(1, 1);
    EXPECT_EQ(box.removeChild(&stranger), nullptr);
}

TEST(Container, SortIsStable) {
    Sprite box;
    // (depth, name): equal depths must keep their insertion order.
    const std::vector<std::pair<int, std::string>> items = {{3, "a"}, {1, "b"}, {3, "c"}, {2, "d"}, {1, "e"}, {3, "f"}};
    // Stored as y, the depths sort to 1 (b, e), 2 (d) and 3 (a, c, f), which gives "bedacf".
    for (const auto& [depth, n] : items) {
        auto* q = box.addChild(std::make_unique<Quad>(1, 1));
        q->setName(n);
        q->setY(depth);
    }
    // Sorting the sorted list again must change nothing; an unstable sort could swap equal depths
    // in a later round.
    for (int round = 0; round < 3; ++round) {
        box.sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.y() < r.y(); });
        std::string order;
        for (size_t i = 0; i < box.numChildren(); ++i) order += box.getChildAt(i)->name();
        EXPECT_EQ(order, "bedacf");
    }
}

TEST(Container, StageEventsReachTheWholeSubtree) {
    Stage stage;
    auto popup = std::make_unique<Sprite>();
    auto* inner = popup->addChild(std::make_unique<Sprite>());
    auto* leaf = inner->addChild(std::make_unique<Quad>(1, 1));
    std::vector<std::string> log;
    popup->addEventListener(events::Added, [&](Event&) { log.push_back("popup added"); });
    popup->addEventListener(events::AddedToStage, [&](Event&) { log.push_back("popup on stage"); });
    leaf->addEventListener(events::AddedToStage, [&](Event&) { log.push_back("leaf on stage"); });
    leaf->addEventListener(events::RemovedFromStage, [&](Event&) { log.push_back("leaf off stage"); });

    // Off stage: only "added".
    Sprite offStage;
    auto* p = offStage.addChild(std::move(popup));
    EXPECT_EQ(log, (std::vector<std::string>{"popup added"}));
    log.clear();
    // Taken back without disposal, so the listeners survive. The raw pointer p stays good because
    // just the ownership moves.
    auto back = offStage.removeChild(p);
    stage.addChild(std::move(back));
    // The parent hears of the stage before its descendants. The leaf gets the stage event although
    // it was not itself added.
    EXPECT_EQ(log, (std::vector<std::string>{"popup added", "popup on stage", "leaf on stage"}));
    EXPECT_EQ(leaf->stage(), &stage);
    log.clear();
    p->removeFromParent(true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf off stage"}));
    // The queue is shared by the whole process, and other tests check its exact length, so it is
    // emptied here.
    DisplayObject::flushDisposed();
}

TEST(Container, RootCreatedAndRendering) {
    Stage stage;
    int created = 0;
    stage.addEventListener(events::RootCreated, [&](Event&) { ++created; });
    // The listener is added before this call because the event comes from within createRoot.
    auto* root = stage.createRoot(std::make_unique<Sprite>());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(stage.rootObject(), root);
    EXPECT_EQ(stage.getChildAt(0), root);
    EXPECT_TRUE(stage.isRendering());
    stage.stop();
    EXPECT_FALSE(stage.isRendering());
    stage.start();
    EXPECT_TRUE(stage.isRendering());
}

TEST(EnterFrame, AttachDetachAndOnlyOnStage) {
    Stage stage;
    auto* a = stage.addChild(std::make_unique<Quad>(1, 1));
    Sprite offStage;
    auto* b = offStage.addChild(std::make_unique<Quad>(1, 1));
    int ta = 0, tb = 0;
    double passed = 0;
    // Adds up the time each frame reports: 0.5 and 0.25 must give 0.75, the same steps the stage
    // was given.
    auto id = a->addEventListener(events::EnterFrame, [&](Event& e) {
        ++ta;
        passed += static_cast<EnterFrameEvent&>(e).passedTime;
    });
    b->addEventListener(events::EnterFrame, [&](Event&) { ++tb; });
    EXPECT_TRUE(a->hasEventListener(events::EnterFrame));
    stage.advanceTime(0.5);
    stage.advanceTime(0.25);
    EXPECT_EQ(ta, 2);
    EXPECT_DOUBLE_EQ(passed, 0.75);
    // A listener on an object outside the stage gets no frames.
    EXPECT_EQ(tb, 0);
    a->removeEventListener(events::EnterFrame, id);
    EXPECT_FALSE(a->hasEventListener(events::EnterFrame));
    stage.advanceTime(0.1);
    EXPECT_EQ(ta, 2);
}

// The stage asks each object only whether it counts enter-frame listeners, so every way of adding
// and removing one must keep that count right; other listeners do not count.
TEST(EnterFrame, CountFollowsEveryWayListenersComeAndGo) {
    struct Case {
        const char* what;
        // What is done to the leaf once its listeners are in place; first is the id of the earlier
        // of its two enter-frame listeners.
        std::function<void(DisplayObject&, DisplayObject::ListenerId first)> change;
        int framesAfter;   // frames the remaining listeners get from one advance
    };
    // The leaf starts with two enter-frame listeners and one for "ping". An id counts only
    // together with its own event type, so removing first as a "ping" listener leaves both frames.
    // An empty type removes the listeners of every type.
    const Case cases[] = {
        {"nothing removed", [](DisplayObject&, DisplayObject::ListenerId) {}, 2},
        {"one removed by id", [](DisplayObject& o, DisplayObject::ListenerId id) { o.removeEventListener(events::EnterFrame, id); }, 1},
        {"an id of another type removed", [](DisplayObject& o, DisplayObject::ListenerId id) { o.removeEventListener("ping", id); }, 2},
        {"the other type's listeners removed", [](DisplayObject& o, DisplayObject::ListenerId) { o.removeEventListeners("ping"); }, 2},
        {"all enter-frame listeners removed", [](DisplayObject& o, DisplayObject::ListenerId) { o.removeEventListeners(events::EnterFrame); }, 0},
        {"every listener removed", [](DisplayObject& o, DisplayObject::ListenerId) { o.removeEventListeners(""); }, 0},
        {"disposed", [](DisplayObject& o, DisplayObject::ListenerId) { o.dispose(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        auto* box = stage.addChild(std::make_unique<Sprite>());
        auto* leaf = box->addChild(std::make_unique<Quad>(1, 1));
        int frames = 0;
        const auto first = leaf->addEventListener(events::EnterFrame, [&](Event&) { ++frames; });
        leaf->addEventListener("ping", [](Event&) {});
        leaf->addEventListener(events::EnterFrame, [&](Event&) { ++frames; });
        c.change(*leaf, first);
        EXPECT_EQ(leaf->hasEnterFrameListener(), c.framesAfter > 0);
        // The quick count and a search of the real listeners must agree, or the stage would skip
        // an object that still listens.
        EXPECT_EQ(leaf->hasEnterFrameListener(), leaf->hasEventListener(events::EnterFrame));
        stage.advanceTime(0.1);
        EXPECT_EQ(frames, c.framesAfter);
    }
}

TEST(Dispose, HandlerRemovesItsOwnObjectSafely) {
    Stage stage;
    auto* box = stage.addChild(std::make_unique<Sprite>());
    auto* child = box->addChild(std::make_unique<Quad>(1, 1));
    int secondListener = 0, other = 0;
    // The handler removes its own parent while the stage is walking the tree. Freeing at once
    // would destroy the object whose listener is running, so disposal has to wait in the queue.
    child->addEventListener(events::EnterFrame, [&](Event&) {
        box->removeFromParent(true);   // removes the parent of the object being called
        EXPECT_TRUE(child->isDisposed());
    });
    child->addEventListener(events::EnterFrame, [&](Event&) { ++secondListener; });
    auto* sibling = stage.addChild(std::make_unique<Quad>(1, 1));
    sibling->addEventListener(events::EnterFrame, [&](Event&) { ++other; });
    // Taken before the frame: afterwards the child has been freed and its raw pointer can no
    // longer be asked.
    const LifetimeRef life = child->lifetimeRef();
    EXPECT_TRUE(life.alive());
    stage.advanceTime(1.0 / 60);
    EXPECT_EQ(secondListener, 0);   // no callback after dispose
    // The walk must go on past the removed box and still reach its sibling.
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(life.alive());
    EXPECT_EQ(stage.numChildren(), 1u);
    EXPECT_EQ(DisplayObject::pendingDisposals(), 0u);   // flushed at the end of the frame
}

TEST(Dispose, RecursiveAndIdempotent) {
    auto box = std::make_unique<Sprite>();
    auto* leaf = box->addChild(std::make_unique<Sprite>())->addChild(std::make_unique<Quad>(1, 1));
    int calls = 0;
    leaf->addEventListener("ping", [&](Event&) { ++calls; });
    const LifetimeRef ref = leaf->lifetimeRef();
    box->dispose();
    // A second dispose must do nothing.
    box->dispose();
    EXPECT_TRUE(leaf->isDisposed());
    // alive() ends with dispose, not with the memory: box still exists and the leaf can be read,
    // yet the reference already says no.
    EXPECT_FALSE(ref.alive());
    // Dispatching on a disposed object is allowed and reaches nobody, as its listeners are gone.
    leaf->dispatchEventWith("ping");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(leaf->hasEventListener("ping"));
}

TEST(Events, BubblingStopsAndListenersRemovedDuringDispatch) {
    Sprite top;
    auto* mid = top.addChild(std::make_unique<Sprite>());
    auto* leaf = mid->addChild(std::make_unique<Quad>(1, 1));
    std::vector<std::string> log;
    top.addEventListener("x", [&](Event& e) { log.push_back("top " + std::string(e.target == leaf ? "leaf" : "?")); });
    // Declared ahead of the listener that captures it by reference; the id is filled in once the
    // second listener exists.
    DisplayObject::ListenerId later = 0;
    mid->addEventListener("x", [&](Event& e) {
        log.push_back("mid");
        // Removes a listener of the same object that is still to come in the running dispatch. It
        // must not run any more, so the log holds no "removed one ran".
        mid->removeEventListener("x", later);
        if (e.currentTarget != mid) log.push_back("wrong current");
    });
    later = mid->addEventListener("x", [&](Event&) { log.push_back("removed one ran"); });
    leaf->dispatchEventWith("x", true);
    // While the event climbs, target stays the leaf and currentTarget is the object being called.
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "top leaf"}));
    log.clear();
    // Stopping the event here keeps it from top, while the earlier listener on mid still runs and
    // logs.
    mid->addEventListener("x", [&](Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("x", true);
    EXPECT_EQ(log, (std::vector<std::string>{"mid"}));
    log.clear();
    leaf->dispatchEventWith("x", false);
    // Without bubbling only the leaf itself is asked, and it has no listener for this type.
    EXPECT_TRUE(log.empty());
}

namespace {
// A sprite that does something to the tree while it is disposed or destroyed, as popups do with
// the fields they put on the stage's overlay.
struct Meddler : Sprite {
    std::function<void()> onDispose, onDestroy;
    ~Meddler() override {
        // Runs before the Sprite part is destroyed, so the callback acts while the parent is in
        // the midst of its own teardown.
        if (onDestroy) onDestroy();
    }
    void dispose() override {
        // The callback runs at most once, ahead of the real disposal. Later calls end here, which
        // keeps repeated disposal harmless to the test's callbacks.
        if (isDisposed()) return;
        if (onDispose) onDispose();
        Sprite::dispose();
    }
};
} // namespace

// Each case changes the tree from inside its own teardown, when the container is going through its
// children. The change hits a child before the meddler's layer, one after it, or the meddler
// itself, so a loop relying on fixed positions or pointers would skip or reuse an entry.
TEST(Dispose, TeardownSurvivesChildrenTakingThemselvesOrSiblingsOff) {
    // The root holds: before, a layer with the meddler, overlay, last. A stage disposes its tree
    // before destroying it; a plain sprite is destroyed without a dispose.
    enum class Act { KeepOverlay, DisposeOverlay, DisposeBefore, RemoveSelf, KeepBeforeOnDestroy };
    const struct {
        const char* name;
        Act act;
        bool stage;
    } cases[] = {
        {"keeps a later stage child", Act::KeepOverlay, true},
        {"disposes a later stage child", Act::DisposeOverlay, true},
        {"disposes an earlier stage child", Act::DisposeBefore, true},
        {"takes itself off", Act::RemoveSelf, true},
        {"keeps an earlier sibling from its destructor", Act::KeepBeforeOnDestroy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block so that a child taken back outlives the root it came
        // from.
        std::unique_ptr<DisplayObject> kept;
        LifetimeRef beforeRef, overlayRef, lastRef;
        {
            std::unique_ptr<Container> root;
            if (c.stage) root = std::make_unique<Stage>();
            else root = std::make_unique<Sprite>();
            auto* before = root->addChild(std::make_unique<Quad>(1, 1));
            auto* layer = root->addChild(std::make_unique<Sprite>());
            auto* popup = layer->addChild(std::make_unique<Meddler>());
            auto* overlay = root->addChild(std::make_unique<Quad>(1, 1));
            auto* last = root->addChild(std::make_unique<Quad>(1, 1));
            // The references are taken now because the raw pointers cannot be used once the root
            // is gone.
            beforeRef = before->lifetimeRef();
            overlayRef = overlay->lifetimeRef();
            lastRef = last->lifetimeRef();
            // The callbacks need this raw pointer: unique_ptr clears itself before it deletes, so
            // root.get() would be null while they run.
            Container* r = root.get();
            switch (c.act) {
            case Act::KeepOverlay: popup->onDispose = [&kept, r, overlay] { kept = r->removeChild(overlay, false); }; break;
            case Act::DisposeOverlay: popup->onDispose = [overlay] { overlay->removeFromParent(true); }; break;
            case Act::DisposeBefore: popup->onDispose = [before] { before->removeFromParent(true); }; break;
            case Act::RemoveSelf: popup->onDispose = [popup] { popup->removeFromParent(false); }; break;
            case Act::KeepBeforeOnDestroy:
                popup->onDestroy = [&kept, r, before] { kept = r->removeChild(before, false); };
                break;
            }
            // Starts the teardown and with it the callback; a plain sprite goes straight to its
            // destructor.
            root.reset();
        }
        // Children removed with disposal are still queued and must be freed before the references
        // are checked.
        DisplayObject::flushDisposed();
        EXPECT_FALSE(lastRef.alive());   // the children after the meddler are reached too
        // Filled in the two cases that remove a child without disposing it.
        if (kept) {
            // What a child took back is detached and its own to destroy.
            EXPECT_EQ(kept->parent(), nullptr);
            kept.reset();
        }
        // By now the kept child has been destroyed as well, so in every case nothing from the tree
        // may be alive.
        EXPECT_FALSE(beforeRef.alive());
        EXPECT_FALSE(overlayRef.alive());
    }
}

// The stage walks only into subtrees that hold an enter-frame listener, so the counts kept along
// the way must follow children moved, removed, disposed and listeners added deep down.
TEST(EnterFrame, ListenersDeepInMovedSubtreesKeepGettingFrames) {
    Stage stage;
    auto* left = stage.addChild(std::make_unique<Sprite>());
    auto* right = stage.addChild(std::make_unique<Sprite>());
    // The leaf hangs three levels below left: an unnamed sprite, then deep, then the leaf. The
    // unnamed sprite is what moves later.
    auto* deep = left->addChild(std::make_unique<Sprite>())->addChild(std::make_unique<Sprite>());
    auto* leaf = deep->addChild(std::make_unique<Quad>(1, 1));
    std::vector<std::string> order;
    leaf->addEventListener(events::EnterFrame, [&](Event&) { order.push_back("leaf"); });
    right->addEventListener(events::EnterFrame, [&](Event&) { order.push_back("right"); });
    // Runs one frame and returns a copy of the order in which the listeners were called, starting
    // from an empty list.
    const auto frame = [&] {
        order.clear();
        stage.advanceTime(0.1);
        return order;
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"leaf", "right"})) << "tree order";
    EXPECT_TRUE(left->hasEnterFrameListenerBelow());

    // The middle of the branch moves under the right box, then off the stage and back.
    auto branch = left->removeChildAt(0);
    ASSERT_TRUE(branch);
    // Taking the branch out must lower the counts of its former ancestors, or the stage would go
    // on walking into left for nothing.
    EXPECT_FALSE(left->hasEnterFrameListenerBelow());
    EXPECT_EQ(frame(), (std::vector<std::string>{"right"}));
    // Adding the branch must raise the counts on its new path. The order is then "right", "leaf",
    // since an object is called before its descendants.
    DisplayObject* mid = right->addChild(std::move(branch));
    EXPECT_EQ(frame(), (std::vector<std::string>{"right", "leaf"}));

    // A listener added deep in a quiet branch, and one under an object that goes away.
    auto* quiet = left->addChild(std::make_unique<Sprite>())->addChild(std::make_unique<Quad>(1, 1));
    // Added while the object is already deep in the tree, so the count has to climb from here
    // through its parents to the stage.
    quiet->addEventListener(events::EnterFrame, [&](Event&) { order.push_back("quiet"); });
    EXPECT_EQ(frame(), (std::vector<std::string>{"quiet", "right", "leaf"}));
    // Disposes the branch with the leaf in it; its listener must stop counting for right and for
    // the stage.
    mid->removeFromParent(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"quiet", "right"}));
    quiet->removeEventListeners(events::EnterFrame);
    EXPECT_FALSE(left->hasEnterFrameListenerBelow());
    // left is quiet again, but right still listens itself, so the stage's count must not fall to
    // zero yet.
    EXPECT_TRUE(stage.hasEnterFrameListenerBelow());
    // Disposed while still a child of the stage: its listener goes, and the stage must notice
    // without any removal from the tree.
    right->dispose();
    EXPECT_FALSE(stage.hasEnterFrameListenerBelow());
    EXPECT_TRUE(frame().empty());
}

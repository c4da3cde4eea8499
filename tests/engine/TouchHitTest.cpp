/*
 * Sends touches through a real Stage and checks who receives them: hit testing, bubbling, the
 * software overlay above the stage, and Button. A Began picks the target by hit test, and later
 * phases with the same touch id go to that target wherever the finger is. The overlay is asked
 * before the display tree and can swallow a touch. handleTouch takes stage points and
 * handleWindowTouch takes window pixels, so the two differ once a viewport is set.
 */
#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {
// A stage with a back quad, a clipped list holding a long row, and a front quad.
struct HitScene {
    // Owns the whole tree; the pointers below only borrow from it and dangle once their object is
    // disposed.
    Stage stage;
    Sprite* root;
    Quad* back;
    Sprite* list;
    Quad* row;
    Quad* front;
    // Children added later lie on top. The row spans x 100 to 500 on the stage, but the list's
    // clip cuts it at x 300, and the front quad covers its first 50 units. At (110, 110) front,
    // row and back are therefore stacked.
    HitScene() {
        root = stage.createRoot(std::make_unique<Sprite>());
        back = root->addChild(std::make_unique<Quad>(480, 800));
        back->setName("back");
        list = root->addChild(std::make_unique<Sprite>());
        list->setPosition(100, 100);
        list->setClipRect(Rect{0, 0, 200, 100});
        row = list->addChild(std::make_unique<Quad>(400, 50));
        row->setName("row");
        front = root->addChild(std::make_unique<Quad>(50, 50));
        front->setPosition(100, 100);
        front->setName("front");
    }
};
std::string nameAt(Stage& s, double x, double y) {
    // The stage itself can be the hit, so it is compared first; null means the point hit nothing
    // at all.
    DisplayObject* o = s.hitTestStage({x, y});
    return o == &s ? "stage" : o ? o->name() : "none";
}
} // namespace

TEST(HitTest, TopmostInsideClipsWins) {
    struct Case {
        const char* what;
        std::function<void(HitScene&)> setup;
        Point at;
        const char* want;
    } cases[] = {
        {"front on top", [](HitScene&) {}, {110, 110}, "front"},
        {"row inside clip", [](HitScene&) {}, {250, 110}, "row"},
        {"row outside clip falls through", [](HitScene&) {}, {350, 110}, "back"},
        {"alpha 0 still hits", [](HitScene& s) { s.front->setAlpha(0); }, {110, 110}, "front"},
        {"invisible does not", [](HitScene& s) { s.front->setVisible(false); }, {110, 110}, "row"},
        {"untouchable does not", [](HitScene& s) { s.front->setTouchable(false); }, {110, 110}, "row"},
        {"untouchable container hides children", [](HitScene& s) { s.list->setTouchable(false); }, {250, 110}, "back"},
        {"untouchable root leaves the stage", [](HitScene& s) { s.root->setTouchable(false); }, {250, 110}, "stage"},
        {"flattened object", [](HitScene& s) { s.front->setScaleX(0); }, {100, 110}, "row"},
        {"rotated row", [](HitScene& s) { s.row->setRotation(3.14159265358979 / 2); s.row->setX(50); }, {120, 150}, "row"},
        {"outside the stage", [](HitScene&) {}, {-5, 10}, "none"},
    };
    // Each case changes its own fresh scene. In the rotated one a row point (u, v) lands on stage
    // (150 - v, 100 + u), so (120, 150) is row point (50, 30) and hits. Front ends at y 150 with
    // that edge excluded, so it does not take the touch.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        HitScene s;
        c.setup(s);
        EXPECT_EQ(nameAt(s.stage, c.at.x, c.at.y), c.want);
    }
}

TEST(HitTest, StagePointOnANamedObjectBeneathACatcher) {
    HitScene s;
    // Added to the stage after the root, so it covers the whole scene and wins the ordinary hit
    // test even at alpha 0.
    auto* catcher = s.stage.addChild(std::make_unique<Quad>(480, 800));
    catcher->setAlpha(0);
    EXPECT_EQ(s.stage.hitTestStage({250, 110}), catcher);
    // This test ignores whatever lies on top, but still respects clips and an untouchable
    // ancestor, as the checks below show.
    EXPECT_TRUE(s.row->hitTestStagePoint({250, 110}));
    EXPECT_FALSE(s.row->hitTestStagePoint({350, 110}));   // outside the list's clip
    EXPECT_TRUE(s.list->hitTestStagePoint({250, 110}));
    s.root->setTouchable(false);
    EXPECT_FALSE(s.row->hitTestStagePoint({250, 110}));
}

TEST(Touch, BubblesWithTargetFixedAtBegan) {
    HitScene s;
    struct Seen {
        std::string where;
        TouchPhase phase;
        DisplayObject* target;
        Point local, move;
    };
    std::vector<Seen> seen;
    auto watch = [&](DisplayObject* o, const std::string& n) {
        // The parameters o and n are captured by value because they are gone when watch returns;
        // seen is captured by reference and must outlive the touches.
        o->addEventListener(events::Touch, [&, o, n](Event& e) {
            auto& t = static_cast<TouchEvent&>(e);
            seen.push_back({n, t.phase(), t.touch.target, t.getLocation(o), t.getMovement(o)});
        });
    };
    watch(s.row, "row");
    watch(s.list, "list");
    s.list->setScale(2);   // list space is half the stage's
    // The clip is in the list's own space, so it is halved to cover the same 200 x 100 stage area
    // at scale 2.
    s.list->setClipRect(Rect{0, 0, 100, 50});
    // Front would otherwise take the touch at (120, 110).
    s.front->setVisible(false);

    s.stage.handleTouch(1, TouchPhase::Began, 120, 110);
    s.stage.handleTouch(1, TouchPhase::Moved, 400, 700);   // far outside: still the row's touch
    s.stage.handleTouch(1, TouchPhase::Ended, 410, 690);
    // Two listeners times three phases, with the target heard before its parent each time.
    ASSERT_EQ(seen.size(), 6u);
    const char* order[] = {"row", "list", "row", "list", "row", "list"};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].where, order[i]);
        EXPECT_EQ(seen[i].target, s.row);
    }
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[5].phase, TouchPhase::Ended);
    // Stage (120, 110) less the list's position (100, 100), divided by its scale 2.
    EXPECT_EQ(seen[1].local, (Point{10, 5}));
    EXPECT_EQ(seen[1].move, (Point{0, 0}));
    EXPECT_EQ(seen[2].move, (Point{140, 295}));   // stage movement (280, 590) seen at half scale
    EXPECT_EQ(seen[3].move, (Point{140, 295}));
    EXPECT_EQ(seen[5].move, (Point{5, -5}));
}

TEST(Touch, SeveralTouchIdsAreIndependent) {
    HitScene s;
    std::vector<std::pair<int, std::string>> log;
    for (DisplayObject* o : {static_cast<DisplayObject*>(s.front), static_cast<DisplayObject*>(s.back)})
        o->addEventListener(events::Touch, [&, o](Event& e) {
            auto& t = static_cast<TouchEvent&>(e);
            if (t.phase() == TouchPhase::Ended) log.emplace_back(t.touch.id, o->name());
        });
    s.stage.handleTouch(1, TouchPhase::Began, 110, 110);
    s.stage.handleTouch(2, TouchPhase::Began, 400, 700);
    // The two fingers end where the other one began. The log must still pair each id with the
    // object it started on, in the order of release.
    s.stage.handleTouch(2, TouchPhase::Ended, 110, 110);
    s.stage.handleTouch(1, TouchPhase::Ended, 400, 700);
    s.stage.handleTouch(3, TouchPhase::Ended, 1, 1);   // never began: ignored
    EXPECT_EQ(log, (std::vector<std::pair<int, std::string>>{{2, "back"}, {1, "front"}}));
}

TEST(Touch, DisposedTargetGetsNothingMore) {
    HitScene s;
    int calls = 0;
    s.front->addEventListener(events::Touch, [&](Event&) {
        ++calls;
        // The object disposes itself while its own listener is running. Moved and Ended of the
        // same touch must then find no receiver, so the count stays at 1.
        s.front->removeFromParent(true);
    });
    s.stage.handleTouch(1, TouchPhase::Began, 110, 110);
    s.stage.handleTouch(1, TouchPhase::Moved, 111, 110);
    s.stage.handleTouch(1, TouchPhase::Ended, 111, 110);
    EXPECT_EQ(calls, 1);
    DisplayObject::flushDisposed();
}

TEST(Touch, OverlayFirstAndModalBlocksStage) {
    HitScene s;
    s.stage.setViewport(960, 1600);   // device pixels are twice the stage points
    int stageTouches = 0, taps = 0;
    s.back->addEventListener(events::Touch, [&](Event&) { ++stageTouches; });
    SoftwareLayer& layer = *s.stage.overlay();
    // Overlay rectangles are in device pixels. The stage point (50, 50) is device (100, 100),
    // which lies inside this picture.
    auto logo = layer.addBitmap(std::make_shared<Bitmap>(4, 4, 0xFFFFFFFF), Rect{0, 0, 200, 200});
    auto btn = layer.addRect(Rect{800, 1400, 100, 100}, 0xFF0000, 1);
    layer.setOnTap(btn, [&] { ++taps; });

    // An item without a handler and not modal lets touches through.
    s.stage.handleTouch(1, TouchPhase::Began, 50, 50);
    s.stage.handleTouch(1, TouchPhase::Ended, 50, 50);
    EXPECT_EQ(stageTouches, 2);
    // The tap lands on the layer's item (stage (425, 725) = device (850, 1450)).
    s.stage.handleTouch(2, TouchPhase::Began, 425, 725);
    // A small slide is still a tap: (426, 726) is device (852, 1452), inside the button's 800 to
    // 900 by 1400 to 1500.
    s.stage.handleTouch(2, TouchPhase::Ended, 426, 726);
    EXPECT_EQ(taps, 1);
    // Unchanged, so the overlay kept both phases from the stage.
    EXPECT_EQ(stageTouches, 2);
    // Released outside the item: no tap.
    s.stage.handleWindowTouch(3, TouchPhase::Began, 850, 1450);
    s.stage.handleWindowTouch(3, TouchPhase::Ended, 10, 10);
    EXPECT_EQ(taps, 1);
    // A modal dim: the stage is cut off, the button above it still works.
    auto dim = layer.addRect(Rect{0, 0, 960, 1600}, 0x000000, 0.5);
    layer.setModal(dim, true);
    auto ok = layer.addRect(Rect{0, 0, 100, 100}, 0x00FF00, 1);
    // The handler removes the very item being tapped, so the layer has to cope with its items
    // changing during the call.
    layer.setOnTap(ok, [&] { layer.remove(dim); layer.remove(ok); });
    s.stage.handleTouch(4, TouchPhase::Began, 300, 300);
    s.stage.handleTouch(4, TouchPhase::Ended, 300, 300);
    EXPECT_EQ(stageTouches, 2);
    s.stage.handleTouch(5, TouchPhase::Began, 425, 725);   // the red button is beneath the modal
    s.stage.handleTouch(5, TouchPhase::Ended, 425, 725);
    EXPECT_EQ(taps, 1);
    s.stage.handleWindowTouch(6, TouchPhase::Began, 50, 50);
    s.stage.handleWindowTouch(6, TouchPhase::Ended, 50, 50);
    EXPECT_FALSE(layer.hasModal());
    EXPECT_FALSE(layer.has(ok));
    s.stage.handleTouch(7, TouchPhase::Began, 300, 300);
    // One more than before, since touch 7 only sends Began: with the dim gone the stage hears
    // touches again.
    EXPECT_EQ(stageTouches, 3);
    EXPECT_TRUE(layer.has(logo));
}

TEST(ButtonTest, TriggersOnReleaseOverItAndScalesItsFace) {
    Stage stage;
    auto up = Texture::fromBitmap(Bitmap(40, 20, 0xFFFFFFFF));
    auto down = Texture::fromBitmap(Bitmap(40, 20, 0x808080FF));
    auto* b = stage.addChild(std::make_unique<Button>(up, down));
    b->setPosition(100, 100);
    b->setScaleWhenDown(0.5);
    auto* label = b->addChild(std::make_unique<Quad>(10, 10));
    // Centred on the 40 x 20 face, so shrinking leaves its middle at stage (120, 110).
    label->setPosition(15, 5);
    b->setDesaturated(true);   // greyed buttons still fire
    int triggered = 0;
    b->addEventListener(events::Triggered, [&](Event&) { ++triggered; });

    struct Step {
        TouchPhase phase;
        Point at;
        bool down;
        int triggered;
    } steps[] = {
        {TouchPhase::Began, {120, 110}, true, 0},   // on the label: bubbles to the button
        {TouchPhase::Moved, {300, 300}, false, 0},
        {TouchPhase::Moved, {135, 115}, true, 0},
        {TouchPhase::Ended, {135, 115}, false, 1},
        {TouchPhase::Began, {101, 101}, true, 1},
        {TouchPhase::Ended, {300, 300}, false, 1},  // released elsewhere
    };
    // The triggered counts are running totals. Sliding off raises the button and sliding back
    // presses it again, so only the state at release matters. The release at (135, 115) counts
    // although the shrunken face reaches only to x 130: the touch area does not shrink with the
    // picture.
    for (const auto& st : steps) {
        stage.handleTouch(1, st.phase, st.at.x, st.at.y);
        EXPECT_EQ(b->isDown(), st.down);
        EXPECT_EQ(triggered, st.triggered);
        EXPECT_TRUE(b->face()->texture().sameAs(st.down ? down : up));
        if (st.down) {
            // Pressed: the face and the label shrink around the centre (120, 110).
            const Rect r = label->getBounds(nullptr);
            EXPECT_NEAR(r.x, 117.5, 1e-9);
            EXPECT_NEAR(r.width, 5, 1e-9);
        } else {
            EXPECT_NEAR(label->getBounds(nullptr).x, 115, 1e-9);
        }
    }
    // Swapping the up texture while up shows it at once.
    auto other = Texture::fromBitmap(Bitmap(60, 30, 0x00FF00FF));
    b->setUpTexture(other);
    EXPECT_TRUE(b->face()->texture().sameAs(other));
    // The button takes its size from the new texture, 60 wide instead of 40.
    EXPECT_DOUBLE_EQ(b->width(), 60);
}

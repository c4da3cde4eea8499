#include "objects/ScrollSprite.h"
#include "objects/TapFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

namespace {

using vn::ScrollSprite;

// A list on a stage with n rows of w x h, stepped one fixed frame at a time.
class ScrollFixture : public ::testing::Test {
protected:
    void build(int direction, int n, double w, double h, eng::Rect view, double dist = -1,
               std::optional<eng::Rect> visible = std::nullopt) {
        list = stage.addChild(std::make_unique<ScrollSprite>());
        list->setPosition(0, 0);   // owners place the list like any display object
        rows.clear();
        for (int i = 0; i < n; ++i) rows.push_back(list->adopt(std::make_unique<eng::Quad>(w, h)));
        list->initData(&rows, view, direction, dist, true, visible);
        list->init();
        axis = direction;
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) stage.advanceTime(clock.tick());
    }
    void touch(eng::TouchPhase phase, double along) {
        // The finger stays inside the first screenful of rows.
        if (axis == ScrollSprite::ROW) stage.handleTouch(1, phase, along, 50);
        else stage.handleTouch(1, phase, 50, along);
    }
    // Drags from `from` by the given per-frame steps (one frame after each), then lifts the finger.
    void dragBy(double from, const std::vector<double>& steps) {
        touch(eng::TouchPhase::Began, from);
        frame();
        double at = from;
        for (double s : steps) {
            at += s;
            touch(eng::TouchPhase::Moved, at);
            frame();
        }
        touch(eng::TouchPhase::Ended, at);
    }
    double p() const { return list->position(); }

    eng::FixedStepClock clock;
    eng::Stage stage;
    ScrollSprite* list = nullptr;
    ScrollSprite::Rows rows;
    int axis = ScrollSprite::ROW;
};

TEST_F(ScrollFixture, RangeFollowsTheContentAndTheViewport) {
    struct Case {
        int direction, rows;
        double w, h, dist;
        eng::Rect view;
        double min;
    };
    const Case cases[] = {
        {ScrollSprite::ROW, 6, 90, 100, -1, {-45, -45, 366, 100}, -(540 - 366)},
        {ScrollSprite::ROW, 3, 90, 100, -1, {0, 0, 366, 100}, 0},   // shorter than the viewport
        {ScrollSprite::COL, 50, 450, 60, 62, {0, 0, 450, 188}, -(49 * 62 + 60 - 188)},
        {ScrollSprite::COL, 2, 450, 60, -1, {0, 0, 450, 188}, 0},
    };
    for (const auto& c : cases) {
        build(c.direction, c.rows, c.w, c.h, c.view, c.dist);
        EXPECT_DOUBLE_EQ(list->dragMin(), c.min) << c.rows << " rows";
        EXPECT_DOUBLE_EQ(list->dragMax(), 0);
        const auto* last = rows.back();
        const double spacing = c.dist == -1 ? (c.direction == ScrollSprite::ROW ? c.w : c.h) : c.dist;
        EXPECT_DOUBLE_EQ(c.direction == ScrollSprite::ROW ? last->x() : last->y(), spacing * (c.rows - 1));
        list->removeFromParent(true);
    }
}

TEST_F(ScrollFixture, DragFollowsTheFingerOnceAndGlideDecaysByAFifthOfATenthPerFrame) {
    for (int direction : {ScrollSprite::ROW, ScrollSprite::COL}) {
        build(direction, 40, 100, 100, {0, 0, 400, 400});
        // init twice must not double the handlers: the content still moves one to one.
        list->init(false);
        dragBy(300, {-10, -20});
        EXPECT_DOUBLE_EQ(p(), -30);
        EXPECT_FALSE(list->drag());
        // Last dragging frame moved 20: the glide starts at 20 x 0.95 and loses 5 % per frame.
        double expected = -30, v = -19;
        int frames = 0;
        while (v != 0) {
            frame();
            expected += v;
            ASSERT_NEAR(p(), expected, 1e-9) << "frame " << frames;
            v *= 0.95;
            if (std::fabs(v) < 1) v = 0;
            ++frames;
        }
        EXPECT_EQ(frames, 58);
        EXPECT_DOUBLE_EQ(list->speed(), 0);
        frame(10);
        EXPECT_NEAR(p(), expected, 1e-9);   // at rest
        list->removeFromParent(true);
    }
}

TEST_F(ScrollFixture, SlowLastMovementGivesNoGlide) {
    struct Case {
        double last;
        bool glides;
    };
    for (const Case c : {Case{-1.0, false}, Case{-1.05, false}, Case{-1.1, true}, Case{-3, true}}) {
        build(ScrollSprite::ROW, 40, 100, 100, {0, 0, 400, 400});
        dragBy(300, {-10, c.last});
        const double released = p();
        frame(3);
        EXPECT_EQ(p() != released, c.glides) << c.last;
        list->removeFromParent(true);
    }
}

TEST_F(ScrollFixture, SpringBackClosesAFifthOfTheGapAndSnapsBelowOnePoint) {
    for (int direction : {ScrollSprite::ROW, ScrollSprite::COL}) {
        build(direction, 3, 100, 100, {0, 0, 400, 400});   // shorter than the viewport: range 0..0
        // Pulled 50 past the start, held still for a frame so no speed is carried out.
        dragBy(100, {50, 0});
        EXPECT_DOUBLE_EQ(p(), 50);
        const double pulls[] = {40, 32, 25.6, 20.48};
        for (double want : pulls) {
            frame();
            EXPECT_NEAR(p(), want, 1e-9);
        }
        frame(30);
        EXPECT_DOUBLE_EQ(p(), 0);
        EXPECT_DOUBLE_EQ(list->speed(), 0);
        list->removeFromParent(true);
    }
}

TEST_F(ScrollFixture, GlideIntoAnEndBouncesRowsAndStopsColumns) {
    // 10 rows of 100 in a 400 viewport: range -600..0. A fast fling towards the end.
    for (int direction : {ScrollSprite::ROW, ScrollSprite::COL}) {
        build(direction, 10, 100, 100, {0, 0, 400, 400});
        dragBy(350, {-40, -40, -40});
        double before = p();
        int guard = 0;
        while (p() != list->dragMin() && guard++ < 200) {
            before = p();
            frame();
        }
        ASSERT_DOUBLE_EQ(p(), -600);
        ASSERT_LT(before, 0);
        if (direction == ScrollSprite::ROW) {
            // Comes back with a fifth of its speed, then decays as usual.
            EXPECT_GT(list->speed(), 0);
            frame();
            EXPECT_GT(p(), -600);
        } else {
            EXPECT_DOUBLE_EQ(list->speed(), 0);
            frame(5);
            EXPECT_DOUBLE_EQ(p(), -600);
        }
        frame(200);
        EXPECT_DOUBLE_EQ(list->speed(), 0);
        EXPECT_GE(p(), -600);
        EXPECT_LE(p(), 0);
        list->removeFromParent(true);
    }
}

TEST_F(ScrollFixture, ReleasePastAnEndClearsRowSpeedButColumnsKeepItDecaying) {
    struct Case {
        int direction;
        double restAfter;   // where the content rests once everything settled
    };
    // Flung outwards past the start at 20 a frame: rows drop the speed and rest on the end; columns
    // carry the decaying speed through the pull, and the outward remainder is stopped on the end.
    for (const Case c : {Case{ScrollSprite::ROW, 0}, Case{ScrollSprite::COL, 0}}) {
        build(c.direction, 10, 100, 100, {0, 0, 400, 400});
        dragBy(100, {20, 20});
        EXPECT_DOUBLE_EQ(p(), 40);
        frame();
        EXPECT_NEAR(p(), 32, 1e-9);   // pulled, not pushed further out
        if (c.direction == ScrollSprite::ROW) EXPECT_DOUBLE_EQ(list->speed(), 0);
        else EXPECT_NEAR(list->speed(), 19 * 0.95, 1e-9);
        frame(100);
        EXPECT_DOUBLE_EQ(p(), c.restAfter);
        EXPECT_DOUBLE_EQ(list->speed(), 0);
        list->removeFromParent(true);
    }
}

TEST_F(ScrollFixture, AnInwardRemainderGlidesOnOnlyForColumns) {
    // Released 30 past the start while moving inwards at 10 a frame.
    for (int direction : {ScrollSprite::ROW, ScrollSprite::COL}) {
        build(direction, 10, 100, 100, {0, 0, 400, 400});
        dragBy(100, {40, -10});
        ASSERT_DOUBLE_EQ(p(), 30);
        frame(200);
        if (direction == ScrollSprite::ROW) EXPECT_DOUBLE_EQ(p(), 0);
        else EXPECT_LT(p(), -1);   // the speed left after the pull carries the list inwards
        EXPECT_DOUBLE_EQ(list->speed(), 0);
        list->removeFromParent(true);
    }
}

TEST_F(ScrollFixture, TouchStopsAGlideAndATapAfterAGlideDoesNotFling) {
    build(ScrollSprite::ROW, 40, 100, 100, {0, 0, 400, 400});
    dragBy(300, {-20, -20});
    frame(5);
    ASSERT_NE(list->speed(), 0);
    // A touch on the gliding list stops it at once.
    touch(eng::TouchPhase::Began, 200);
    EXPECT_DOUBLE_EQ(list->speed(), 0);
    const double held = p();
    frame(3);
    EXPECT_DOUBLE_EQ(p(), held);
    touch(eng::TouchPhase::Ended, 200);
    frame(3);
    EXPECT_DOUBLE_EQ(p(), held);

    // A glide to rest, then a tap: the drag sample starts at the current position, so no fling.
    dragBy(300, {-20, -20});
    frame(100);
    ASSERT_DOUBLE_EQ(list->speed(), 0);
    const double rest = p();
    touch(eng::TouchPhase::Began, 250);
    frame();
    touch(eng::TouchPhase::Ended, 250);
    frame(10);
    EXPECT_DOUBLE_EQ(p(), rest);
}

TEST(TapFilter, TapsEndWithinFivePointsOfTheStart) {
    using M = vn::TapFilter::Measure;
    struct Case {
        eng::Point end;
        M measure;
        bool tap;
    };
    const Case cases[] = {
        {{103, 100}, M::Straight, true},  {{103, 104}, M::Straight, false},   // 5 in a straight line
        {{104, 130}, M::AlongX, true},    {{106, 100}, M::AlongX, false},
        {{130, 104}, M::AlongY, true},    {{100, 95}, M::AlongY, false},
    };
    for (const auto& c : cases) EXPECT_EQ(vn::TapFilter::isTap({100, 100}, c.end, c.measure), c.tap) << c.end.x << "," << c.end.y;
}

TEST_F(ScrollFixture, TapOnARowAgainstADragOfTheList) {
    build(ScrollSprite::ROW, 40, 100, 100, {0, 0, 400, 400});
    vn::TapFilter filter(vn::TapFilter::Measure::AlongX);
    int taps = 0;
    rows[1]->addEventListener(eng::events::Touch, [&](eng::Event& e) {
        if (filter.isTap(static_cast<eng::TouchEvent&>(e))) ++taps;
    });
    // Began and ended on the second row with a 3-point wobble: a tap, and the list barely moves.
    dragBy(150, {-3, 0});
    frame(10);
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(p(), -3);
    // A 30-point drag from the same row is no tap, and the list scrolls.
    dragBy(150, {-15, -15});
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(p(), -33);
}

TEST_F(ScrollFixture, CullingHidesRowsWhollyOutsideTheVisibleRectangle) {
    const eng::Rect view{0, 0, 450, 188};
    build(ScrollSprite::COL, 50, 450, 60, view, 62, view);
    auto alphas = [&] {
        std::vector<int> out;
        for (auto* r : rows) out.push_back(static_cast<int>(r->alpha()));
        return out;
    };
    // Rows 0..3 overlap 0..188 (row 3 partly: 186..246); row 4 starts at 248.
    auto a = alphas();
    EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + 5), (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ(std::count(a.begin(), a.end(), 1), 4);
    // Scrolled by 100: rows 1 (62..122 -> -38..22) to 4 (248..308 -> 148..208) show.
    stage.handleTouch(1, eng::TouchPhase::Began, 50, 150);
    stage.handleTouch(1, eng::TouchPhase::Moved, 50, 50);
    a = alphas();
    EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + 6), (std::vector<int>{0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(std::count(a.begin(), a.end(), 1), 4);
}

TEST_F(ScrollFixture, AppendedRowsJoinOnUpdateAndAShrunkListIsPulledBack) {
    build(ScrollSprite::ROW, 5, 100, 100, {0, 0, 400, 400});
    EXPECT_DOUBLE_EQ(list->dragMin(), -100);
    for (int i = 0; i < 3; ++i) {
        auto* r = list->adopt(std::make_unique<eng::Quad>(100, 100));
        r->setX(500 + 100 * i);
        rows.push_back(r);
    }
    EXPECT_EQ(list->content()->numChildren(), 5u);
    list->update(true);
    EXPECT_EQ(list->content()->numChildren(), 8u);
    EXPECT_DOUBLE_EQ(list->dragMin(), -400);

    dragBy(300, {-100, -100, -100, 0});
    ASSERT_DOUBLE_EQ(p(), -300);
    // The owner parks the last four rows hidden at the origin: the list is 400 long now.
    for (size_t i = 4; i < rows.size(); ++i) {
        rows[i]->setX(0);
        rows[i]->setVisible(false);
    }
    list->update(false);
    EXPECT_DOUBLE_EQ(list->dragMin(), 0);
    EXPECT_DOUBLE_EQ(p(), -300);   // position kept
    frame(60);
    EXPECT_DOUBLE_EQ(p(), 0);
}

TEST_F(ScrollFixture, FrozenListIgnoresTouchesAndFramesUntilInitAgain) {
    build(ScrollSprite::ROW, 10, 100, 100, {0, 0, 400, 400});
    dragBy(300, {-30, -30});
    list->destroy();
    const double frozen = p();
    frame(10);
    dragBy(300, {-30});
    EXPECT_DOUBLE_EQ(p(), frozen);
    list->init(true);
    EXPECT_DOUBLE_EQ(p(), 0);
    dragBy(300, {-30});
    EXPECT_DOUBLE_EQ(p(), -30);
}

TEST_F(ScrollFixture, DisposeDataReleasesRowsAndIsHarmlessWhenEmpty) {
    ScrollSprite empty;
    empty.disposeData();   // never filled
    build(ScrollSprite::ROW, 4, 100, 100, {0, 0, 400, 400});
    std::vector<eng::LifetimeRef> alive;
    for (auto* r : rows) alive.push_back(r->lifetimeRef());
    list->disposeData();
    EXPECT_EQ(list->content()->numChildren(), 0u);
    for (auto& a : alive) EXPECT_FALSE(a.alive());
    eng::DisplayObject::flushDisposed();
}

TEST_F(ScrollFixture, ANewRowListKeepsTheOldRowsAsideUndisposed) {
    build(ScrollSprite::COL, 3, 100, 100, {0, 0, 100, 400});
    ScrollSprite::Rows first = rows;
    ScrollSprite::Rows second{list->adopt(std::make_unique<eng::Quad>(100, 50)), first[0]};
    list->initData(&second, eng::Rect{0, 0, 100, 400}, ScrollSprite::COL);
    EXPECT_EQ(list->content()->numChildren(), 2u);
    EXPECT_EQ(first[0]->parent(), list->content());
    EXPECT_DOUBLE_EQ(first[0]->y(), 50);
    auto released = list->takeReleased();
    ASSERT_EQ(released.size(), 2u);
    EXPECT_FALSE(released[0]->isDisposed());
}

} // namespace

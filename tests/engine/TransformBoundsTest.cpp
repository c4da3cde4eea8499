#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace eng;

namespace {
constexpr double kPi = std::numbers::pi;

void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}
void expectNear(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.width, b.width, 1e-9);
    EXPECT_NEAR(a.height, b.height, 1e-9);
}
} // namespace

struct TransformCase {
    const char* what;
    double x, y, px, py, sx, sy, rot;
    Point local, global;
};

TEST(Transform, LocalToGlobalAndBack) {
    const TransformCase cases[] = {
        {"identity", 0, 0, 0, 0, 1, 1, 0, {3, 4}, {3, 4}},
        {"translate", 10, 20, 0, 0, 1, 1, 0, {3, 4}, {13, 24}},
        {"pivot moves the origin", 10, 20, 5, 5, 1, 1, 0, {5, 5}, {10, 20}},
        {"scale around pivot", 10, 10, 2, 2, 2, 3, 0, {3, 3}, {12, 13}},
        {"mirror", 100, 0, 0, 0, -1, 1, 0, {10, 5}, {90, 5}},
        {"quarter turn", 0, 0, 0, 0, 1, 1, kPi / 2, {10, 0}, {0, 10}},
        {"turn around pivot", 50, 50, 10, 0, 1, 1, kPi, {0, 0}, {60, 50}},
        {"scale then rotate", 0, 0, 0, 0, 2, 1, kPi / 2, {1, 1}, {-1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        auto* q = stage.addChild(std::make_unique<Quad>(10, 10));
        q->setPosition(c.x, c.y);
        q->setPivot(c.px, c.py);
        q->setScaleX(c.sx);
        q->setScaleY(c.sy);
        q->setRotation(c.rot);
        expectNear(q->localToGlobal(c.local), c.global);
        expectNear(q->globalToLocal(c.global), c.local);
    }
}

TEST(Transform, NestedAndSiblingSpaces) {
    Stage stage;
    auto* outer = stage.addChild(std::make_unique<Sprite>());
    outer->setPosition(100, 50);
    outer->setScale(2);
    auto* inner = outer->addChild(std::make_unique<Sprite>());
    inner->setPosition(10, 0);
    inner->setRotation(kPi / 2);
    auto* leaf = inner->addChild(std::make_unique<Quad>(4, 4));
    leaf->setPosition(5, 0);
    auto* other = stage.addChild(std::make_unique<Quad>(1, 1));
    other->setPosition(100, 0);

    expectNear(leaf->localToGlobal({0, 0}), {120, 60});
    expectNear(leaf->transformationMatrixTo(outer).apply({0, 0}), {10, 5});
    // Into a sibling's space: global (120, 60) seen from "other" at (100, 0).
    expectNear(leaf->transformationMatrixTo(other).apply({0, 0}), {20, 60});
    // Rotation is kept in (-pi, pi].
    leaf->setRotation(3 * kPi);
    EXPECT_NEAR(leaf->rotation(), kPi, 1e-9);
}

TEST(Bounds, IncludeHiddenChildrenRotationAndClip) {
    Stage stage;
    auto* box = stage.addChild(std::make_unique<Sprite>());
    box->setPosition(10, 10);
    auto* a = box->addChild(std::make_unique<Quad>(20, 10));
    auto* hidden = box->addChild(std::make_unique<Quad>(10, 10));
    hidden->setPosition(50, 40);
    hidden->setVisible(false);
    expectNear(box->getBounds(nullptr), {10, 10, 60, 50});
    expectNear(box->getBounds(box), {0, 0, 60, 50});
    EXPECT_DOUBLE_EQ(box->width(), 60);

    // A quarter turn about the origin swaps the extents and flips x.
    a->setRotation(kPi / 2);
    expectNear(a->getBounds(box), {-10, 0, 10, 20});
    // Mirrored object: bounds stay positive in size.
    a->setRotation(0);
    a->setScaleX(-1);
    expectNear(a->getBounds(box), {-20, 0, 20, 10});
    // The bounds of a child in its own space ignore its transform.
    expectNear(a->getBounds(a), {0, 0, 20, 10});

    // A clip window limits the bounds.
    box->setClipRect(Rect{0, 0, 30, 30});
    expectNear(box->getBounds(box), {0, 0, 30, 30});

    // An empty container is a point at its origin.
    auto* empty = stage.addChild(std::make_unique<Sprite>());
    empty->setPosition(7, 8);
    expectNear(empty->getBounds(nullptr), {7, 8, 0, 0});
}

TEST(Bounds, SetWidthAndHeightScale) {
    Stage stage;
    auto* box = stage.addChild(std::make_unique<Sprite>());
    box->addChild(std::make_unique<Quad>(40, 20));
    box->setWidth(80);
    box->setHeight(10);
    EXPECT_DOUBLE_EQ(box->scaleX(), 2);
    EXPECT_DOUBLE_EQ(box->scaleY(), 0.5);
    box->setScaleX(0);
    box->setWidth(20);   // from zero width it still finds the scale
    EXPECT_DOUBLE_EQ(box->scaleX(), 0.5);
}

TEST(StageViewport, LetterboxMapping) {
    struct Case {
        int w, h;
        double shift;   // view port moved right, in window pixels
        double scale;
        Point origin;   // window pixel of stage (0, 0)
    } cases[] = {
        {480, 800, 0, 1, {0, 0}},
        {960, 1600, 0, 2, {0, 0}},
        {1080, 1600, 0, 2, {60, 0}},     // wider window: bars left and right
        {480, 1000, 0, 1, {0, 100}},     // taller window: bars top and bottom
        {240, 800, 0, 0.5, {0, 200}},
        {1080, 1600, 26, 2, {86, 0}},    // the shift comes on top of the centring
        {480, 1000, 60, 1, {60, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "+" + std::to_string(c.shift));
        Stage stage;
        stage.setViewportShift(c.shift);
        stage.setViewport(c.w, c.h);
        EXPECT_DOUBLE_EQ(stage.viewScale(), c.scale);
        expectNear(stage.stageToWindow({0, 0}), c.origin);
        expectNear(stage.windowToStage(stage.stageToWindow({123, 456})), {123, 456});
    }
}

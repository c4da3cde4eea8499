/*
 * Lays the course in one pass and afterwards only moves ground tiles. draw picks the track first,
 * since pieces, scenery and coins all follow from it, and later additions lie over earlier ones.
 * The track and the coin lanes use the race's random source, so the order of these draws is part
 * of the result. Tiles and goals are children of the map; the vectors hold just pointers.
 */
#include "contest/obj/RunMap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Assets.h"
#include "contest/obj/RunItem.h"
#include "contest/obj/RunRace.h"
#include "contest/obj/RunVuvidu.h"

namespace vn {

using namespace runtrack;

namespace {

// These two directions lie on the same diagonal, for which the straight picture is flipped.
bool mirrored(int dir) { return dir == RIGHT_DOWN || dir == LEFT_UP; }

// Lower pictures cover higher ones; at equal height the left one covers the right one.
void restack(eng::Sprite& map, std::vector<eng::DisplayObject*> objs) {
    if (objs.empty()) return;
    // The group stays in the block of child indices it was added in: the lowest is the base and
    // the sorted objects fill up from there. This relies on the objects being adjacent children.
    int base = map.getChildIndex(objs.front());
    for (auto* o : objs) base = std::min(base, map.getChildIndex(o));
    std::stable_sort(objs.begin(), objs.end(), [](const eng::DisplayObject* a, const eng::DisplayObject* b) {
        const double ay = std::round(a->y()), by = std::round(b->y());
        if (ay != by) return ay < by;
        return std::round(a->x()) > std::round(b->x());
    });
    for (size_t i = 0; i < objs.size(); ++i) map.setChildIndex(objs[i], static_cast<size_t>(base) + i);
}

} // namespace

RunMap::RunMap(RunRace& race) : race_(race) {}

void RunMap::draw() {
    eng::TextureAtlas& atlas = Assets::getContestRun();
    for (int i = 0; i < LAND_ROW * LAND_COL; ++i) {
        auto* tile = addChild(std::make_unique<eng::Image>(atlas.texture("land0000")));
        tile->setPosition((i % LAND_ROW) * LAND_WIDTH, (i / LAND_ROW) * LAND_HEIGHT);
        tile->setTouchable(false);
        tiles_.push_back(tile);
    }
    // A draw of 0.6 gives floor(2.4), track 2.
    _trackNum = static_cast<int>(std::floor(race_.random().nextDouble() * TRACK_COUNT));
    const auto& segs = track(_trackNum);
    std::vector<eng::DisplayObject*> pieces;
    Point at{0, 0};
    std::vector<Point> centres;
    for (size_t i = 0; i < segs.size(); ++i) {
        auto img = std::make_unique<eng::Image>(atlas.texture("track000" + std::to_string(segs[i].piece)));
        img->setPivot(img->width() / 2, img->height() / 2);
        img->setPosition(at.x, at.y);
        img->setTouchable(false);
        // Only the straight piece is flipped; the corners, 1 to 4, have a picture each.
        if (segs[i].piece == 0 && mirrored(segs[i].dir)) img->setScaleX(-1);
        pieces.push_back(addChild(std::move(img)));
        centres.push_back(at);
        // A segment's direction is the step that leads into it, so the next segment's direction
        // moves the point on.
        if (i + 1 < segs.size()) {
            const Point s = step(segs[i + 1].dir);
            at = {at.x + s.x, at.y + s.y};
        }
    }
    restack(*this, pieces);
    auto line = [&](const char* name, Point p, bool mirror) {
        auto img = std::make_unique<eng::Image>(atlas.texture(name));
        img->setPivot(img->width() / 2, img->height() / 2);
        img->setPosition(p.x, p.y);
        img->setTouchable(false);
        if (mirror) img->setScaleX(-1);
        addChild(std::move(img));
    };
    line("line0000", {0, 0}, false);
    for (size_t i = 0; i < segs.size(); ++i)
        if (segs[i].relay) line("line0001", centres[i], mirrored(segs[i].dir));
    std::vector<eng::DisplayObject*> decos;
    for (const Deco& d : decorations(_trackNum)) {
        auto img = std::make_unique<eng::Image>(atlas.texture(d.picture + "0000"));
        img->setPivot(img->width() / 2, img->height() / 2);
        img->setPosition(d.x, d.y);
        img->setScaleX(d.scaleX);
        img->setTouchable(false);
        decos.push_back(addChild(std::move(img)));
    }
    restack(*this, decos);
    makePreItem();
    for (const auto& p : START_POS_ARR) {
        auto* goal = addChild(std::make_unique<RunItem>(RunItem::TYPE_GOAL));
        goal->setPosition(p.x, p.y);
        vGoal.push_back(goal);
    }
    if (!wrapId_) wrapId_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) { wrapGround(); });
}

int RunMap::changeMakeLine(int lane, eng::Random& rnd) {
    if (lane == 0) return rnd.nextDouble() < 0.5 ? 1 : 0;
    if (lane == 1) {
        // From the middle lane, lane 0 gets 0.33 and the rest is halved, about 0.335 each for
        // lanes 1 and 2.
        if (rnd.nextDouble() < 0.33) return 0;
        return rnd.nextDouble() < 0.5 ? 1 : 2;
    }
    return rnd.nextDouble() < 0.5 ? 0 : 1;
}

// An x offset of 123 becomes 98.4 and is laid at 98; -39 becomes -31.2 and then -31.
void RunMap::layPoint(const Point& centre, const Point& offset) {
    // Offsets are scaled and cut toward zero to whole pixels.
    const int dx = static_cast<int>(std::trunc(offset.x * 0.8));
    const int dy = static_cast<int>(std::trunc(offset.y * 0.8));
    race_.makeOneItem(centre.x, centre.y, dx, dy, TYPE_GOLD, 0);
}

void RunMap::makePreItem() {
    const auto& segs = track(_trackNum);
    Point at{0, 0};
    // The first segment gets no coins. The lane starts in the middle and carries over from one
    // piece to the next.
    for (size_t i = 1; i < segs.size(); ++i) {
        const Point s = step(segs[i].dir);
        at = {at.x + s.x, at.y + s.y};
        bool backward = false;
        const CoinTable* table = coinTable(segs[i], &backward);
        if (!table) continue;
        if (segs[i].piece == 0) {
            // On a straight the lane may change after every coin. On a corner it holds for the
            // whole piece, because the lanes there differ in length.
            for (int n = 0; n < 5; ++n) {
                const size_t k = static_cast<size_t>(backward ? 4 - n : n);
                layPoint(at, (*table)[static_cast<size_t>(lineNum)][k]);
                lineNum = changeMakeLine(lineNum, race_.random());
            }
        } else {
            const auto& row = (*table)[static_cast<size_t>(lineNum)];
            for (size_t n = 0; n < row.size(); ++n) layPoint(at, row[backward ? row.size() - 1 - n : n]);
            lineNum = changeMakeLine(lineNum, race_.random());
        }
        // Comes after this segment's coins, since the race takes the mark to be at the end of the
        // coins laid so far.
        if (segs[i].relay) race_.setChangePos();
    }
}

void RunMap::setGoal(RunVuvidu& runner) const {
    // A negative index turns into a huge one and fails the test, so the runner keeps the target it
    // had.
    const size_t i = static_cast<size_t>(runner.vuviduIdx());
    if (i < vGoal.size()) runner.setTarget(vGoal[i]);
}

void RunMap::wrapGround() {
    constexpr double kStepX = LAND_WIDTH * LAND_ROW, kStepY = LAND_HEIGHT * LAND_COL;
    for (eng::Image* t : tiles_) {
        // The field spans 640 by 1120 pixels. With the map unscaled, a tile at global x -170 has
        // left the view and reappears at 470, just ahead of the camera. Each axis moves by at most
        // one span per frame.
        const eng::Point g = t->localToGlobal({0, 0});
        if (g.x < -LAND_WIDTH) t->setX(t->x() + kStepX);
        else if (g.x > 480) t->setX(t->x() - kStepX);
        if (g.y < -LAND_HEIGHT) t->setY(t->y() + kStepY);
        else if (g.y > 896) t->setY(t->y() - kStepY);
    }
}

void RunMap::destroy() {
    vGoal.clear();
    if (wrapId_) removeEventListener(eng::events::EnterFrame, wrapId_);
    wrapId_ = 0;
}

} // namespace vn

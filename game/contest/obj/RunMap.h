#pragma once
// The course of the race: an endless ground under the camera, one of four closed tracks of
// isometric pieces, scenery, the start and relay lines, the coin line in three lanes (which is
// every runner's line of waypoints) and the three goal markers.
#include <array>
#include <vector>

#include "contest/obj/RunTrackData.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace vn {

class RunItem;
class RunRace;
class RunVuvidu;

class RunMap : public eng::Sprite {
public:
    static constexpr int LAND_WIDTH = 160, LAND_HEIGHT = 224, LAND_ROW = 4, LAND_COL = 5;
    static constexpr int TYPE_GOLD = 0;
    static constexpr std::array<runtrack::Point, 3> START_POS_ARR{{{0, 0}, {-67, -35}, {67, 35}}};

    explicit RunMap(RunRace& race);

    // Builds the whole course and starts the ground wrap.
    void draw();
    // The runner heads for its own goal marker.
    void setGoal(RunVuvidu& runner) const;
    void destroy();

    int trackNum() const { return _trackNum; }
    const std::vector<RunItem*>& goals() const { return vGoal; }
    const std::vector<eng::Image*>& tiles() const { return tiles_; }
    // The lane rule, from a lane to the next one.
    static int changeMakeLine(int lane, eng::Random& rnd);

private:
    void makePreItem();
    void layPoint(const runtrack::Point& centre, const runtrack::Point& offset);
    void wrapGround();

    RunRace& race_;
    int _trackNum = 0;
    int lineNum = 1;
    std::vector<eng::Image*> tiles_;
    std::vector<RunItem*> vGoal;
    eng::DisplayObject::ListenerId wrapId_ = 0;
};

} // namespace vn

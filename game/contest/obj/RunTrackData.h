#pragma once
// The four closed race tracks, the coin point tables of their pieces and their scenery.
#include <array>
#include <string>
#include <vector>

namespace vn::runtrack {

constexpr int LEFT_DOWN = 1;
constexpr int LEFT_UP = 2;
constexpr int RIGHT_DOWN = 3;
constexpr int RIGHT_UP = 4;
constexpr int TRACK_WIDTH = 224;
constexpr int TRACK_HEIGHT = 112;
constexpr int TRACK_COUNT = 4;

struct Segment {
    int dir;
    int piece;   // 0 straight, 1 up, 2 down, 3 left, 4 right corner
    int relay;   // 0, or relay mark 1 or 2
};

struct Point {
    int x, y;
};

struct Deco {
    std::string picture;   // "deco0" .. "deco7"
    double x, y;
    int scaleX;            // 1 or -1
};

// Segments of a track, from segment 0 at the origin.
const std::vector<Segment>& track(int trackNum);
// The centre step of a direction.
Point step(int dir);

// A coin table: three lanes of points, first to last.
using CoinTable = std::array<std::vector<Point>, 3>;
const CoinTable& PRE_GOLD_POS_DL();
const CoinTable& PRE_GOLD_POS_DR();
const CoinTable& PRE_GOLD_POS_UP();
const CoinTable& PRE_GOLD_POS_DOWN();
const CoinTable& PRE_GOLD_POS_LEFT();
const CoinTable& PRE_GOLD_POS_RIGHT();

// The table a segment lays its coins from and whether it runs it backward; null for a corner
// travelled in a direction its table does not serve.
const CoinTable* coinTable(const Segment& s, bool* backward);

// The scenery of a track, the same every race.
const std::vector<Deco>& decorations(int trackNum);

} // namespace vn::runtrack

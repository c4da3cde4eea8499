/*
 * Turns the track texts into segments and supplies what is laid along them: coin offsets for each
 * piece, and scenery. A track is walked from (0, 0) by adding step for each segment after the
 * first. Coin offsets are stored for one travel direction and read backward for the other.
 * Everything is built once, on first use, and handed out by reference, so callers may keep
 * pointers into it.
 */
#include "contest/obj/RunTrackData.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Random.h"

namespace vn::runtrack {

namespace {

// LD, LU, RD, RU for the four directions, the piece digit, and "-R1" / "-R2" for a relay mark.
const char* const kTracks[TRACK_COUNT] = {
    "LD0 LD0 LD0 LD0 LD0 LD3 RD0 RD0 RD0 RD0-R1 RD2 RU0 RU0 RU0 RU0 RU0 RU0 RU0-R2 RU4 LU0 LU0 LU0 LU0 LU1 LD0 LD0",
    "LD0 LD0 LD0 LD0 LD0 LD3 RD0 RD0 RD0-R1 RD2 RU0 RU0 RU0 RU1 RD2 RU0 RU0 RU0-R2 RU4 LU0 LU0 LU0 LU0 LU1 LD0 LD0",
    "LD0 LD0 LD0 LD0 LD3 RD0 RD0 RD0 RD2 RU0-R1 RU4 LU0 LU3 RU0 RU0 RU0 RU1 RD0 RD2 RU0-R2 RU4 LU0 LU0 LU0 LU1 LD0 "
    "LD0 LD0",
    "LD0 LD0 LD0 LD0 LD3 RD0 RD0 RD0-R1 RD2 RU4 LU0 LU0 LU3 RU0 RU0 RU0 RU1 RD0-R2 RD0 RD2 RU0 RU4 LU1 LD2 LU0 LU0 "
    "LU1 LD0",
};

// "RD0-R1" becomes right-down, piece 0, relay 1; "LD3" has no mark and gets relay 0. Characters
// are read at fixed places, so a word needs at least three of them, and six with a mark.
std::vector<Segment> parse(const char* text) {
    std::vector<Segment> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        Segment s{};
        const std::string d = word.substr(0, 2);
        s.dir = d == "LD" ? LEFT_DOWN : d == "LU" ? LEFT_UP : d == "RD" ? RIGHT_DOWN : RIGHT_UP;
        s.piece = word[2] - '0';
        s.relay = word.size() > 4 ? word[5] - '0' : 0;
        out.push_back(s);
    }
    return out;
}

// The argument order is the lane number: a is lane 0, b lane 1, c lane 2.
CoinTable table(std::vector<Point> a, std::vector<Point> b, std::vector<Point> c) {
    return CoinTable{std::move(a), std::move(b), std::move(c)};
}

// Centres of a track's segments.
std::vector<Point> centres(int trackNum) {
    std::vector<Point> out;
    Point at{0, 0};
    const auto& segs = track(trackNum);
    for (size_t i = 0; i < segs.size(); ++i) {
        // The first segment stands at the origin and its direction is not applied. RunMap::draw
        // walks the same way; if the two differed, scenery would miss the road.
        if (i > 0) {
            const Point s = step(segs[i].dir);
            at = {at.x + s.x, at.y + s.y};
        }
        out.push_back(at);
    }
    return out;
}

// How many of each scenery picture a track shows, deco0 to deco7.
constexpr int kDecoCounts[TRACK_COUNT][8] = {
    {11, 4, 3, 3, 15, 3, 3, 2},
    {9, 5, 5, 4, 18, 3, 2, 2},
    {8, 5, 4, 4, 12, 2, 3, 2},
    {4, 4, 4, 3, 10, 2, 2, 2},
};

// Scenery around and inside the loop, off the track: a fixed draw per track so every race on a
// track looks the same.
std::vector<Deco> makeDecorations(int trackNum) {
    const std::vector<Point> road = centres(trackNum);
    // A separate generator, so scenery takes no draws from the race's random source.
    eng::Random rnd(0xDEC0u + static_cast<uint64_t>(trackNum));
    std::vector<Deco> out;
    for (int pic = 0; pic < 8; ++pic)
        for (int n = 0; n < kDecoCounts[trackNum][pic]; ++n) {
            // A picture that finds no place in 400 tries is left out, so the counts are upper
            // limits. A failed try uses two draws and a successful one three, so altering a test
            // shifts the scenery that follows.
            for (int attempt = 0; attempt < 400; ++attempt) {
                const double x = std::round(rnd.nextRange(-1300, 1931));
                const double y = std::round(rnd.nextRange(-635, 1280));
                // Near the road, but never on it: an ellipse around each centre, flattened like the pieces.
                double nearest = 1e18;
                for (const Point& c : road) {
                    // With x halved, a point 200 to the side of a centre counts as 100 and is
                    // refused, while one 200 below counts as 200 and passes.
                    const double dx = (x - c.x) / 2.0, dy = y - c.y;
                    nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
                }
                const bool clear = std::all_of(out.begin(), out.end(), [&](const Deco& d) {
                    return std::hypot(d.x - x, d.y - y) > 70;
                });
                if (nearest < 110 || nearest > 420 || !clear) continue;
                out.push_back({"deco" + std::to_string(pic), x, y, rnd.nextDouble() < 0.5 ? 1 : -1});
                break;
            }
        }
    return out;
}

} // namespace

const std::vector<Segment>& track(int trackNum) {
    static const std::array<std::vector<Segment>, TRACK_COUNT> all = {parse(kTracks[0]), parse(kTracks[1]),
                                                                       parse(kTracks[2]), parse(kTracks[3])};
    // Out-of-range numbers take the nearest track: -1 gives 0 and 9 gives 3.
    return all[static_cast<size_t>(std::clamp(trackNum, 0, TRACK_COUNT - 1))];
}

// y grows downward, so the down directions add height. Left-down and right-up cancel each other
// out.
Point step(int dir) {
    switch (dir) {
    case LEFT_DOWN: return {-TRACK_WIDTH, TRACK_HEIGHT};
    case LEFT_UP: return {-TRACK_WIDTH, -TRACK_HEIGHT};
    case RIGHT_DOWN: return {TRACK_WIDTH, TRACK_HEIGHT};
    default: return {TRACK_WIDTH, -TRACK_HEIGHT};
    }
}

// The points run from upper right to lower left. Each lane of a straight table needs five points,
// because RunMap reads indices 0 to 4 whichever lane it is in.
const CoinTable& PRE_GOLD_POS_DL() {
    static const CoinTable t = table({{178, -21}, {123, 7}, {69, 34}, {15, 63}, {-39, 91}},
                                     {{109, -57}, {54, -28}, {0, 0}, {-55, 27}, {-109, 54}},
                                     {{43, -92}, {-12, -62}, {-67, -35}, {-121, -7}, {-175, 20}});
    return t;
}
const CoinTable& PRE_GOLD_POS_DR() {
    static const CoinTable t = table({{-179, -21}, {-124, 7}, {-69, 34}, {-15, 63}, {39, 91}},
                                     {{-109, -57}, {-54, -28}, {0, 0}, {55, 27}, {108, 54}},
                                     {{-43, -92}, {12, -62}, {67, -35}, {120, -7}, {175, 20}});
    return t;
}
// A corner, ordered from right to left. Its lanes hold 3, 5 and 7 points, the inside of the bend
// being shortest, so readers must go by the size of the row.
const CoinTable& PRE_GOLD_POS_UP() {
    static const CoinTable t = table({{43, 93}, {0, 77}, {-45, 93}},
                                     {{103, 53}, {53, 25}, {0, 7}, {-55, 27}, {-108, 54}},
                                     {{173, 17}, {122, -8}, {68, -35}, {0, -57}, {-37, -35}, {-121, -7}, {-175, 20}});
    return t;
}
const CoinTable& PRE_GOLD_POS_DOWN() {
    static const CoinTable t = table({{43, -86}, {0, -71}, {-45, -86}},
                                     {{103, -46}, {53, -18}, {0, -1}, {-55, -20}, {-108, -47}},
                                     {{173, -10}, {124, 13}, {67, 42}, {0, 64}, {-67, 42}, {-121, 13}, {-175, -13}});
    return t;
}
// Ordered from the upper right round to the lower right, as a runner arriving left-down passes
// through.
const CoinTable& PRE_GOLD_POS_LEFT() {
    static const CoinTable t = table({{190, -26}, {165, 0}, {190, 27}},
                                     {{121, -63}, {85, -44}, {50, 0}, {85, 42}, {124, 63}},
                                     {{57, -97}, {7, -73}, {-44, -46}, {-73, -7}, {-43, 29}, {1, 63}, {43, 93}});
    return t;
}
const CoinTable& PRE_GOLD_POS_RIGHT() {
    static const CoinTable t = table({{-188, -26}, {-163, 0}, {-189, 27}},
                                     {{-119, -63}, {-84, -44}, {-48, 0}, {-84, 42}, {-122, 63}},
                                     {{-56, -97}, {-6, -73}, {47, -46}, {75, -7}, {47, 29}, {0, 63}, {-42, 93}});
    return t;
}

// backward is written only on a match, so the caller sets it beforehand. Null means the piece has
// no row for that direction: piece 1 is listed for left-up and right-up, not for right-down.
const CoinTable* coinTable(const Segment& s, bool* backward) {
    struct Row {
        int piece, forward, back;
        const CoinTable& (*table)();
    };
    static const Row rows[] = {
        {1, LEFT_UP, RIGHT_UP, PRE_GOLD_POS_UP},       {2, LEFT_DOWN, RIGHT_DOWN, PRE_GOLD_POS_DOWN},
        {3, LEFT_DOWN, LEFT_UP, PRE_GOLD_POS_LEFT},    {4, RIGHT_DOWN, RIGHT_UP, PRE_GOLD_POS_RIGHT},
        {0, LEFT_DOWN, RIGHT_UP, PRE_GOLD_POS_DL},     {0, RIGHT_DOWN, LEFT_UP, PRE_GOLD_POS_DR},
    };
    for (const Row& r : rows) {
        if (r.piece != s.piece) continue;
        // Piece 3 entered left-up matches the back column, so it gets the left corner's table with
        // backward set to true.
        if (s.dir == r.forward || s.dir == r.back) {
            *backward = s.dir == r.back;
            return &r.table();
        }
    }
    return nullptr;
}

const std::vector<Deco>& decorations(int trackNum) {
    // The first call draws the scenery of all four tracks, whichever one is asked for.
    static const std::array<std::vector<Deco>, TRACK_COUNT> all = {makeDecorations(0), makeDecorations(1),
                                                                    makeDecorations(2), makeDecorations(3)};
    return all[static_cast<size_t>(std::clamp(trackNum, 0, TRACK_COUNT - 1))];
}

} // namespace vn::runtrack

#pragma once
// The pushing contest's arithmetic: the arena's edge, a pusher's mass and acceleration from its
// stats and state, the coins a charge hit sprays, and the charge clock's draws.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vn::slamrules {

constexpr double ARENA_RADIUS = 245;
constexpr double ARENA_SQUASH = 0.87;
constexpr int ARENA_SIDES = 6;
constexpr double POWER_M = 600;
constexpr double POWER_SPEED = 0.15;
// Stats beyond this bound would give a pusher a runaway acceleration; below 0 no mass.
constexpr int64_t STAT_MAX = 2000;

constexpr double defaultMass(double p) { return 50 + p / 1000 * 80; }
constexpr double defaultStamina(double e) { return 1 + e / 800; }
constexpr double defaultSpeed(double s) { return 0.25 + s / 1000 * 0.4; }

constexpr double mass(double defaultM, bool power, bool exhausted, bool charging) {
    if (power) return POWER_M;
    double m = defaultM;
    if (exhausted) m *= 0.1;
    if (charging) m *= 1.5;
    return m;
}

constexpr double speed(double defaultS, bool power, bool exhausted, bool spedUp, bool slowedDown) {
    double a = power ? POWER_SPEED : exhausted ? defaultS * 0.5 : defaultS;
    if (spedUp) a *= 1.5;
    if (slowedDown) a *= 0.5;
    return a;
}

// A corner of the edge, 0 to 5, in arena units: flat top and bottom, squashed vertically.
inline void corner(int i, double& x, double& y) {
    const double a = std::numbers::pi / 3 * i;
    x = ARENA_RADIUS * std::cos(a);
    y = ARENA_RADIUS * std::sin(a) * ARENA_SQUASH;
}

// Whether an arena point lies on the arena (its edge included).
inline bool onArena(double x, double y) {
    const double ux = std::abs(x), uy = std::abs(y / ARENA_SQUASH);
    // Inside the unsquashed flat-topped hexagon of that circumradius.
    const double h = ARENA_RADIUS * std::sqrt(3.0) / 2;
    if (uy > h) return false;
    return std::sqrt(3.0) * ux + uy <= std::sqrt(3.0) * ARENA_RADIUS + 1e-9;
}

// Coins of one charge hit by a pusher of that level; r is a fresh draw in [0, 1).
inline int sprayCoins(int level, double r) {
    if (level <= 20) return 1;
    if (level <= 30) return 1 + static_cast<int>(std::floor(2 * r));
    if (level <= 40) return 2 + static_cast<int>(std::floor(2 * r));
    if (level <= 50) return 3 + static_cast<int>(std::floor(2 * r));
    return 3 + static_cast<int>(std::floor(3 * r));
}

// The charge clock after a reset (an opponent waits 1 to 240 steps) and after a re-entry (171 to 370).
inline int resetSlamTime(double r) { return -240 + static_cast<int>(std::floor(240 * r)); }
inline int reentrySlamTime(double r) { return -370 + static_cast<int>(std::floor(200 * r)); }

} // namespace vn::slamrules

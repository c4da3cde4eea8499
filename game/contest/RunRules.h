#pragma once
// The race's arithmetic: the bounce of two bodies, the gold of a coin, the time bonus.
#include <cmath>
#include <cstdint>

namespace vn::runrules {

constexpr double RESTITUTION = 3.5;
constexpr double RATIO = 0.9;

struct Bounce {
    double va, vb;   // normal velocities after the bounce
};

// Normal velocities va, vb (along the line from a to b) of masses ma, mb after a bounce.
constexpr Bounce bounce(double va, double vb, double ma, double mb) {
    return {va + (1 + RESTITUTION) * (vb - va) * mb / (ma + mb), vb + (1 + RESTITUTION) * (va - vb) * ma / (ma + mb)};
}

// Gold of one coin for the player's team's mean level.
constexpr int coinGold(int avgLv) {
    if (avgLv < 20) return 2;
    if (avgLv < 30) return 4;
    if (avgLv < 40) return 5;
    if (avgLv < 50) return 7;
    return 9;
}

// Points for ending 1st or 2nd after that many milliseconds since the start.
inline int64_t timeBonus(int64_t elapsedMs) {
    const auto b = static_cast<int64_t>(std::floor(static_cast<double>(70000 - elapsedMs) * 0.1));
    return b > 0 ? b : 0;
}

} // namespace vn::runrules

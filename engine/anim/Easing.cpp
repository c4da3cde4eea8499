/*
 * Computes eased progress from linear progress and offers the same curves by name. The curves pass
 * their formula to a shared helper that fixes both ends, so a formula only has to be right
 * strictly between 0 and 1. The in-out forms put two half-size curves end to end, switching at
 * 0.5. Nothing here keeps changing state; lookup by name walks the one constant table.
 */
#include "engine/anim/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace eng::Easing {
namespace {

constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Pins the ends so every easing lands exactly on 0 and 1.
template <class F>
double pinned(double t, F f) {
    // The bounds also keep the circular formulas within the domain of their square roots. NaN
    // fails both tests and reaches the formula.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return f(t);
}

// Four parabolas of equal steepness that meet at height 1, with lows at 0, 0.75, 0.9375 and
// 0.984375. At t = 1/d both neighbours give 1: n/d² = 1, and 0.25 + 0.75.
double bounceOutRaw(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// One sine period spans 0.3 of the progress here and 0.225 in the in-out form.
constexpr double kElastic = 2 * std::numbers::pi / 3;
constexpr double kElasticInOut = 2 * std::numbers::pi / 4.5;

} // namespace

double linear(double t) { return pinned(t, [](double x) { return x; }); }
double quadIn(double t) { return pinned(t, [](double x) { return x * x; }); }
double quadOut(double t) { return pinned(t, [](double x) { return x * (2 - x); }); }
double quadInOut(double t) {
    return pinned(t, [](double x) { return x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x); });
}
double cubicIn(double t) { return pinned(t, [](double x) { return x * x * x; }); }
double cubicOut(double t) {
    return pinned(t, [](double x) { const double u = 1 - x; return 1 - u * u * u; });
}
double cubicInOut(double t) {
    return pinned(t, [](double x) {
        const double u = 1 - x;
        return x < 0.5 ? 4 * x * x * x : 1 - 4 * u * u * u;
    });
}
double circIn(double t) { return pinned(t, [](double x) { return 1 - std::sqrt(1 - x * x); }); }
double circOut(double t) {
    return pinned(t, [](double x) { const double u = x - 1; return std::sqrt(1 - u * u); });
}
double circInOut(double t) {
    return pinned(t, [](double x) {
        return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                       : (std::sqrt(1 - (2 * x - 2) * (2 * x - 2)) + 1) / 2;
    });
}
double backIn(double t) {
    return pinned(t, [](double x) { return x * x * ((kBack + 1) * x - kBack); });
}
// Peaks at about 1.1 near x = 0.58, so callers must tolerate results above 1.
double backOut(double t) {
    return pinned(t, [](double x) {
        const double u = x - 1;
        return 1 + u * u * ((kBack + 1) * u + kBack);
    });
}
double backInOut(double t) {
    return pinned(t, [](double x) {
        constexpr double s = kBackInOut;
        if (x < 0.5) {
            const double u = 2 * x;
            return u * u * ((s + 1) * u - s) / 2;
        }
        // u runs from -1 to 0; at x = 0.5 this gives (-1 + 2) / 2 = 0.5, joining the first half.
        const double u = 2 * x - 2;
        return (u * u * ((s + 1) * u + s) + 2) / 2;
    });
}
double bounceOut(double t) { return pinned(t, bounceOutRaw); }
double bounceIn(double t) { return pinned(t, [](double x) { return 1 - bounceOutRaw(1 - x); }); }
double bounceInOut(double t) {
    return pinned(t, [](double x) {
        return x < 0.5 ? (1 - bounceOutRaw(1 - 2 * x)) / 2 : (1 + bounceOutRaw(2 * x - 1)) / 2;
    });
}
double elasticIn(double t) {
    return pinned(t, [](double x) {
        return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * kElastic);
    });
}
// Just below 1 the formula tends to 1 + 0.5/1024, about 1.0005; pinning removes that remainder.
double elasticOut(double t) {
    return pinned(t, [](double x) {
        return std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * kElastic) + 1;
    });
}
double elasticInOut(double t) {
    return pinned(t, [](double x) {
        const double s = std::sin((20 * x - 11.125) * kElasticInOut);
        return x < 0.5 ? -(std::pow(2, 20 * x - 10) * s) / 2 : std::pow(2, -20 * x + 10) * s / 2 + 1;
    });
}

std::span<const Named> all() {
    // Static storage keeps the returned span valid after the call. A new easing needs an entry
    // here, and the size raised, to be found by name.
    static constexpr std::array<Named, 19> kAll{{
        {"linear", linear},         {"quadIn", quadIn},         {"quadOut", quadOut},
        {"quadInOut", quadInOut},   {"cubicIn", cubicIn},       {"cubicOut", cubicOut},
        {"cubicInOut", cubicInOut}, {"circIn", circIn},         {"circOut", circOut},
        {"circInOut", circInOut},   {"backIn", backIn},         {"backOut", backOut},
        {"backInOut", backInOut},   {"bounceIn", bounceIn},     {"bounceOut", bounceOut},
        {"bounceInOut", bounceInOut}, {"elasticIn", elasticIn}, {"elasticOut", elasticOut},
        {"elasticInOut", elasticInOut},
    }};
    return kAll;
}

// Exact, case-sensitive match; check for nullptr before calling the result.
EaseFn byName(std::string_view name) {
    for (const auto& n : all()) {
        if (n.name == name) return n.fn;
    }
    return nullptr;
}

} // namespace eng::Easing

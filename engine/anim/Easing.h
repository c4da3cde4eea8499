#pragma once
// Easing functions: progress 0..1 in, eased progress out. Every function returns exactly 0 at
// t <= 0 and exactly 1 at t >= 1, so a tween always lands on its end value; back and elastic
// overshoot in between.
#include <span>
#include <string_view>

namespace eng {

using EaseFn = double (*)(double);

namespace Easing {

double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);

struct Named {
    std::string_view name;  // "linear", "quadOut", "backInOut", ...
    EaseFn fn;
};
// Every easing above, by its function name.
std::span<const Named> all();
// nullptr for an unknown name.
EaseFn byName(std::string_view name);

} // namespace Easing
} // namespace eng

#pragma once
// Small stateless helpers: the random-swap shuffle, the distance of two points and the capture
// of the stage into an opaque picture for saving and sharing.
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/core/Random.h"

namespace eng {
class Renderer;
class Stage;
} // namespace eng

namespace vn {

class UloUtil {
public:
    // n swaps of two positions drawn independently (a position may come twice); not a uniform
    // permutation, and callers that want more mixing shuffle twice.
    template <class T>
    static void shuffle(std::vector<T>& list, eng::Random& random) {
        const auto n = static_cast<int64_t>(list.size());
        for (int64_t i = 0; i < n; ++i) {
            const auto a = static_cast<size_t>(random.nextInt(0, n - 1));
            const auto b = static_cast<size_t>(random.nextInt(0, n - 1));
            using std::swap;
            swap(list[a], list[b]);
        }
    }
    // With the game's random source (AppLinks, else the global one).
    template <class T>
    static void shuffle(std::vector<T>& list) {
        shuffle(list, gameRandom());
    }

    static double getDistance(double x1, double y1, double x2, double y2) {
        return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    }

    // The stage drawn at one point per pixel into a buffer of the viewport's pixel size, and the
    // rectangle (x, y, width, height) of it as an opaque picture; pixels past the buffer are white.
    // None when the renderer cannot draw offscreen.
    static std::optional<eng::Bitmap> StageCapture(eng::Stage& stage, eng::Renderer& renderer, int x, int y,
                                                   int width, int height);
    // With the stage and renderer of AppLinks; none when they are not set.
    static std::optional<eng::Bitmap> StageCapture(int x, int y, int width, int height);

    // The game's random source: AppLinks's, else the global one.
    static eng::Random& gameRandom();
};

} // namespace vn

#pragma once
// Which parts of a surface that keeps its pixels a frame must draw again. Each frame lists its draws
// in order, each by the bytes that decide its pixels (picture, blend, clip, corners, colours) and
// the pixels it may touch. A pixel is drawn again when a draw over it in this frame or the last
// differs, came, went, or is drawn in another order than the draws it meets; elsewhere the last
// frame's pixel is this frame's.
#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace eng {

class FrameDamage {
public:
    // Starts listing a frame of w x h pixels cleared to clear (0xRRGGBBAA).
    void begin(int w, int h, uint32_t clear);
    // One draw. clipExact: drawn under a smaller clip, the pixels inside it come out the same;
    // otherwise a rectangle drawn again that meets the draw is grown to hold all of it.
    void add(std::span<const std::byte> key, const IntRect& bounds, bool clipExact);
    // The rectangles to draw again, apart from each other, in rows of 16-pixel tiles (the whole
    // surface when the last frame is not known); this frame becomes the last. Every draw that is
    // not clip-exact and meets them lies wholly inside them.
    std::vector<IntRect> finish();
    // The next frame is drawn whole.
    void forget() { known_ = false; }

    static bool meets(const IntRect& a, const IntRect& b);
    static IntRect intersect(const IntRect& a, const IntRect& b);

private:
    struct Item {
        uint64_t hash = 0;
        size_t key0 = 0, keyN = 0;
        IntRect bounds;
        bool clipExact = true;
    };
    struct Frame {
        int w = 0, h = 0;
        uint32_t clear = 0;
        std::vector<Item> items;
        std::vector<std::byte> keys;
        void clear_() {
            items.clear();
            keys.clear();
        }
    };
    static constexpr int kTile = 16;
    bool sameKey(const Item& a, const Item& b) const;

    // What finish() works in, kept from frame to frame so that a frame allocates nothing.
    struct Scratch {
        std::vector<std::pair<uint64_t, size_t>> lastByHash;
        std::vector<size_t> cursor, match, tails, tailAt, prev, open, nowOpen;
        std::vector<char> used, kept, keptLast, dirty;
    };

    Frame last_, now_;
    Scratch scratch_;
    bool known_ = false;
};

} // namespace eng

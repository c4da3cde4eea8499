/*
 * Maps between a texture's upright, trimmed view in points and the pixels stored in a shared
 * source. Size and content queries swap the region's sides when it is rotated, let the trim frame
 * override the size, and divide by scale. sourcePixel and sourceUV go from content to stored
 * position, and toBitmap applies the same mapping pixel by pixel.
 */
#include "engine/texture/Texture.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace eng {

Texture::Texture(std::shared_ptr<TextureSource> src, Rect region, bool rotated, std::optional<Rect> frame, double scale,
                 std::string name)
    : source_(std::move(src)), region_(region), rotated_(rotated), frame_(frame), scale_(scale > 0 ? scale : 1.0),
      name_(std::move(name)) {}

Texture Texture::fromBitmap(const Bitmap& bmp, double scale) { return fromBitmap(Bitmap(bmp), scale); }

Texture Texture::fromBitmap(Bitmap&& bmp, double scale) {
    // Taken before the move below, which may leave bmp without its size.
    const Rect r{0, 0, double(bmp.width), double(bmp.height)};
    return Texture(std::make_shared<TextureSource>(std::move(bmp)), r, false, std::nullopt, scale);
}

// One source is made per rounded size and kept in a static cache, so repeated misses share pixels.
// The lock covers both the lookup and the fill.
Texture Texture::placeholder(double width, double height) {
    const int w = std::clamp(static_cast<int>(width + 0.5), 1, 512);
    const int h = std::clamp(static_cast<int>(height + 0.5), 1, 512);
    static std::mutex m;
    static std::map<std::pair<int, int>, std::shared_ptr<TextureSource>> cache;
    std::lock_guard lock(m);
    auto& src = cache[{w, h}];
    if (!src) {
        Bitmap b(w, h);
        // A 32 by 32 placeholder gets 8-pixel squares; small ones keep squares of at least 4.
        const int cell = std::max(4, std::min(w, h) / 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.set(x, y, ((x / cell + y / cell) % 2) ? 0x000000FFu : 0xFF00FFFFu);
        src = std::make_shared<TextureSource>(std::move(b));
    }
    Texture t(src, {0, 0, double(w), double(h)});
    t.placeholder_ = true;
    return t;
}

// A rotated 64 by 32 region at scale 2 is 16 points wide and 32 high.
double Texture::width() const {
    if (!source_) return 0;
    if (frame_) return frame_->width / scale_;
    return (rotated_ ? region_.height : region_.width) / scale_;
}

double Texture::height() const {
    if (!source_) return 0;
    if (frame_) return frame_->height / scale_;
    return (rotated_ ? region_.width : region_.height) / scale_;
}

Rect Texture::contentRect() const {
    const double w = (rotated_ ? region_.height : region_.width) / scale_;
    const double h = (rotated_ ? region_.width : region_.height) / scale_;
    // Frame offsets point from the content to the frame's corner, hence the sign change: a frame x
    // of -4 at scale 2 puts the content 2 points in.
    if (frame_) return {-frame_->x / scale_, -frame_->y / scale_, w, h};
    return {0, 0, w, h};
}

// For a rotated region at 10, 20 of 30 by 40, the upright top-left (0, 0) is at 40, 20 and the
// top-right (1, 0) at 40, 60.
Point Texture::sourcePixel(double u, double v) const {
    // Rotated content is stored turned clockwise: its top edge runs down the stored right edge.
    if (rotated_) return {region_.x + (1 - v) * region_.width, region_.y + u * region_.height};
    return {region_.x + u * region_.width, region_.y + v * region_.height};
}

Point Texture::sourceUV(double u, double v) const {
    if (!source_ || source_->width() <= 0 || source_->height() <= 0) return {};
    const Point p = sourcePixel(u, v);
    return {p.x / source_->width(), p.y / source_->height()};
}

// Works in pixels, so scale has no effect here.
Bitmap Texture::toBitmap() const {
    if (!source_) return {};
    const int cw = static_cast<int>(rotated_ ? region_.height : region_.width);
    const int ch = static_cast<int>(rotated_ ? region_.width : region_.height);
    const int ox = frame_ ? static_cast<int>(-frame_->x) : 0, oy = frame_ ? static_cast<int>(-frame_->y) : 0;
    const int fw = frame_ ? static_cast<int>(frame_->width) : cw, fh = frame_ ? static_cast<int>(frame_->height) : ch;
    Bitmap out(fw, fh, 0);
    const Bitmap& src = source_->bitmap();
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            // The -1 turns the region's right edge into its last column: with ch 30 and region x
            // 10, row 0 reads column 39.
            const int sx = rotated_ ? static_cast<int>(region_.x) + (ch - 1 - y) : static_cast<int>(region_.x) + x;
            const int sy = rotated_ ? static_cast<int>(region_.y) + x : static_cast<int>(region_.y) + y;
            const int dx = x + ox, dy = y + oy;
            // Content outside the source or the frame is dropped, and its place stays transparent.
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height || dx < 0 || dy < 0 || dx >= fw || dy >= fh)
                continue;
            out.set(dx, dy, src.get(sx, sy));
        }
    return out;
}

} // namespace eng

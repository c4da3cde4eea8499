#pragma once
// A cheap, copyable handle: a shared TextureSource plus a region of it (a sub-texture of an atlas),
// an optional trim frame and a scale (pixels per point).
#include "engine/core/Bitmap.h"
#include "engine/core/Geometry.h"
#include "engine/texture/TextureSource.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {

class Texture {
public:
    Texture() = default;   // empty: draws nothing, size 0
    Texture(std::shared_ptr<TextureSource> src, Rect region, bool rotated = false,
            std::optional<Rect> frame = std::nullopt, double scale = 1.0, std::string name = {});

    // A whole bitmap as one texture (uploaded on first draw by the renderer drawing it).
    static Texture fromBitmap(const Bitmap& bmp, double scale = 1.0);
    static Texture fromBitmap(Bitmap&& bmp, double scale = 1.0);
    // The visible stand-in for a missing picture: a magenta/black checker.
    static Texture placeholder(double width = 32, double height = 32);

    bool valid() const { return source_ != nullptr; }
    explicit operator bool() const { return valid(); }
    // Size in points (the trim frame's size when there is one).
    double width() const;
    double height() const;
    double scale() const { return scale_; }
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }

    const std::shared_ptr<TextureSource>& source() const { return source_; }
    const Rect& region() const { return region_; }     // pixels in the source, as stored
    bool rotated() const { return rotated_; }          // stored turned 90 degrees clockwise
    const std::optional<Rect>& frame() const { return frame_; }   // pixels, as in the atlas description

    // Where the stored pixels sit inside the texture's own rectangle (0,0,width,height), in points.
    Rect contentRect() const;
    // Source-pixel position of a point (u, v in 0..1) of the stored content, honouring rotation.
    Point sourcePixel(double u, double v) const;
    // Same, normalised to the source size (GPU texture coordinates).
    Point sourceUV(double u, double v) const;
    // The texture's pixels as a plain upright bitmap (trim frame restored, transparent padding).
    Bitmap toBitmap() const;

    bool sameAs(const Texture& o) const {
        return source_ == o.source_ && region_ == o.region_ && rotated_ == o.rotated_ && frame_ == o.frame_;
    }

private:
    friend class TextureAtlas;
    std::shared_ptr<TextureSource> source_;
    Rect region_;
    bool rotated_ = false;
    std::optional<Rect> frame_;
    double scale_ = 1.0;
    std::string name_;
    bool placeholder_ = false;
};

} // namespace eng

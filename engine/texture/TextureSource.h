#pragma once
// The pixels behind textures: a CPU bitmap, uploaded on first use to whichever renderer draws it.
// Shared by every Texture cut from it, so it lives as long as anything still shows it.
#include "engine/core/Bitmap.h"
#include "engine/core/Geometry.h"
#include "engine/render/GpuTexture.h"

#include <map>
#include <memory>
#include <tuple>

namespace eng {

class Renderer;

class TextureSource {
public:
    explicit TextureSource(Bitmap bmp) : bitmap_(std::move(bmp)) {}
    const Bitmap& bitmap() const { return bitmap_; }
    int width() const { return bitmap_.width; }
    int height() const { return bitmap_.height; }
    // The GPU copy for this renderer, uploading (again) when needed; null when upload failed.
    const GpuTexture* gpu(Renderer& r);
    // A grey copy (luminance), made once on first use.
    const std::shared_ptr<TextureSource>& desaturated();
    // Replaces the pixels (e.g. a run-time picture redrawn); the next draw uploads again.
    void replace(Bitmap bmp);
    // True when no pixel of the region (source pixels, rounded outwards) is below full alpha, so it
    // may be drawn without blending. Decided once per region until the pixels change.
    bool opaqueIn(const Rect& region);
    // A large fully opaque rectangle inside the region (whole source pixels; empty when none
    // found): the body of a panel whose corners or rim are soft. Decided once per region.
    Rect opaqueInterior(const Rect& region);

private:
    Bitmap bitmap_;
    int opaque_ = -1;   // the whole picture: -1 not known yet, else 0 or 1
    std::map<std::tuple<int, int, int, int>, bool> opaqueRegions_;
    std::map<std::tuple<int, int, int, int>, Rect> interiors_;
    std::unique_ptr<GpuTexture> gpu_;
    std::shared_ptr<TextureSource> grey_;
};

} // namespace eng

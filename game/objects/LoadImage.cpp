/*
 * Fetches and decodes a picture for this widget, with _loader holding the id of the request under
 * way, or 0 for none. A new load, the placeholder, dispose and destruction all cancel that request
 * first, so that an old answer does not replace what is shown since.
 */
#include "objects/LoadImage.h"

#include "AppLinks.h"
#include "engine/core/Log.h"

namespace vn {
namespace {
// Players' photos are small; this still admits camera-sized pictures.
constexpr uint64_t kMaxPictureBytes = 8ull << 20;
} // namespace

LoadImage::LoadImage(eng::Texture placeholder, eng::HttpClient* http)
    : eng::Image(placeholder), placeholder_(std::move(placeholder)), http_(http ? http : AppLinks::getInstance().http) {
    limits_.maxBytes = kMaxPictureBytes;
}

LoadImage::~LoadImage() {
    if (_loader && http_) http_->cancel(_loader);
}

void LoadImage::load(const std::string& url) {
    if (isDisposed()) return;
    if (!http_) {
        eng::logWarn("LoadImage: no HTTP client");
        return;
    }
    if (_loader) http_->cancel(_loader);
    eng::HttpRequest req;
    req.url = url;
    eng::HttpLimits hl = http_->limits();
    // The stricter limit counts: a client that allows 2 MiB keeps 2 MiB, one that allows 20 is cut
    // to 8.
    hl.maxBodyBytes = std::min<uint64_t>(hl.maxBodyBytes, limits_.maxBytes);
    req.limits = hl;
    _loader = http_->send(std::move(req), [this](const eng::HttpResponse& r) { onLoaded(r); }, lifetimeRef());
}

void LoadImage::showPlaceholder() {
    if (_loader && http_) http_->cancel(_loader);
    _loader = 0;
    if (isDisposed() || !loaded_) return;
    setTexture(placeholder_, false);
    loaded_ = false;
}

void LoadImage::onLoaded(const eng::HttpResponse& r) {
    // Cleared even on failure, so loading() ends and a later dispose has nothing to cancel.
    _loader = 0;
    if (isDisposed()) return;
    std::optional<eng::Bitmap> bmp;
    if (r.ok) bmp = eng::decodePicture(r.body, limits_);
    if (!bmp) return;   // placeholder or last picture stays
    // Keeps the widget's size: the picture is stretched to it.
    setTexture(eng::Texture::fromBitmap(std::move(*bmp)), false);
    loaded_ = true;
}

// Both textures are replaced by empty ones before the base class is disposed.
void LoadImage::dispose() {
    if (_loader && http_) http_->cancel(_loader);
    _loader = 0;
    setTexture(eng::Texture(), false);
    placeholder_ = eng::Texture();
    eng::Image::dispose();
}

} // namespace vn

/*
 * Runs one picture load at a time. load() first cancels whatever was going on, then either answers
 * from the cache through a zero-delay call on the main juggler, or sends an HTTP request whose
 * reply is decoded and, if wanted, cached. Both routes hand over a reference from lifetime_, so
 * resetting it in cancel() also cuts off an answer that is still waiting. The handlers update the
 * members before they run the caller's function and touch none afterwards, so a new load started
 * inside that function keeps its own state.
 */
#include "util/PictureFetch.h"

#include <memory>

#include "AppLinks.h"
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Juggler.h"
#include "engine/picture/PictureCodec.h"

namespace vn {

// Ends the running load without calling either of its callbacks. A cached answer waiting for the
// next frame has no request id, so only the lifetime reset stops it; a download is also cancelled
// at the client. With nothing running this merely resets the fields, so load() and the destructor
// can call it unconditionally.
void PictureFetch::cancel() {
    if (request_ && http_) http_->cancel(request_);
    request_ = 0;
    lifetime_.reset();
    busy_ = false;
}

// Puts fn on the main juggler with a delay of 0, so it runs after load() has returned. The
// lifetime reference ties the call to the present load.
void PictureFetch::deliverLater(std::function<void()> fn) {
    eng::Juggler::main().add(std::make_shared<eng::DelayedCall>(0, std::move(fn), lifetime_.ref()));
}

void PictureFetch::load(const std::string& url, const std::optional<PictureCache>& cache, const std::string& picture,
                        Loaded onLoaded, Failed onFailed, bool writeBack) {
    // Has to come before any new reference is taken from lifetime_, as the reset would otherwise
    // cut off the load that is just starting.
    cancel();
    busy_ = true;
    // A cache that has no usable picture is not a failure: control falls through to the download.
    if (cache)
        if (auto bmp = cache->read(picture)) {
            // The bitmap sits behind a shared_ptr because copying a std::function copies its
            // captures; this way only the pointer is copied, not the pixels.
            deliverLater([this, b = std::make_shared<eng::Bitmap>(std::move(*bmp)), done = std::move(onLoaded)]() mutable {
                busy_ = false;
                fromCache_ = true;
                if (done) done(std::move(*b));
            });
            return;
        }
    http_ = AppLinks::getInstance().http;
    // Without a client or an address the load fails, but through deliverLater() as well, so
    // onFailed does not run while the caller is still inside load().
    if (!http_ || url.empty()) {
        deliverLater([this, fail = std::move(onFailed)] {
            busy_ = false;
            if (fail) fail();
        });
        return;
    }
    const eng::DecodeLimits& limits = PictureCache::limits();
    eng::HttpRequest req;
    req.url = url;
    eng::HttpLimits hl = http_->limits();
    // The cache's byte limit can only tighten the client's: with 8,000,000 from the client and
    // 5,000,000 from the cache, the request gets 5,000,000.
    hl.maxBodyBytes = std::min<uint64_t>(hl.maxBodyBytes, limits.maxBytes);
    req.limits = hl;
    // The handler keeps its own optional cache, as the caller's reference may be gone when the
    // reply comes. It is empty when writeBack is false or no cache was given.
    std::optional<PictureCache> writeTo = writeBack ? cache : std::nullopt;
    request_ = http_->send(
        std::move(req),
        [this, writeTo, picture, done = std::move(onLoaded), fail = std::move(onFailed)](const eng::HttpResponse& r) {
            // Cleared first, so that a cancel() or load() made from the callbacks below does not
            // try to cancel a request that has already finished.
            request_ = 0;
            busy_ = false;
            std::optional<eng::Bitmap> bmp;
            if (r.ok) bmp = eng::decodePicture(r.body, PictureCache::limits());
            // A failed request and a body that does not decode both end here, with nothing written
            // to the cache.
            if (!bmp) {
                if (fail) fail();
                return;
            }
            // A failed write only costs a download next time.
            if (writeTo && !writeTo->exists(picture)) writeTo->write(picture, *bmp);
            fromCache_ = false;
            // Moves the pixels out of bmp, so the cache write above has to come first.
            if (done) done(std::move(*bmp));
        },
        lifetime_.ref());
}

} // namespace vn

#include "engine/picture/PictureLoader.h"

#include "engine/net/HttpClient.h"
#include "engine/storage/Storage.h"

namespace eng {

void PictureLoader::load(const std::string& url, LifetimeRef owner, Loaded onLoaded, Failed onFailed) {
    loadWithBytes(
        url, std::move(owner), [cb = std::move(onLoaded)](Bitmap b, const std::vector<uint8_t>&) { cb(std::move(b)); },
        std::move(onFailed));
}

void PictureLoader::loadWithBytes(const std::string& url, LifetimeRef owner,
                                  std::function<void(Bitmap, const std::vector<uint8_t>&)> onLoaded,
                                  Failed onFailed) {
    const DecodeLimits limits = limits_;
    HttpRequest req;
    req.url = url;
    HttpLimits hl = http_.limits();
    hl.maxBodyBytes = std::min<uint64_t>(hl.maxBodyBytes, limits.maxBytes);
    req.limits = hl;
    http_.send(
        std::move(req),
        [limits, owner, ok = std::move(onLoaded), fail = std::move(onFailed)](const HttpResponse& r) {
            if (!owner.alive()) return;
            std::optional<Bitmap> bmp;
            if (r.ok) bmp = decodePicture(r.body, limits);
            if (bmp) {
                if (ok) ok(std::move(*bmp), r.body);
            } else if (fail) {
                fail();
            }
        },
        owner);
}

void PictureLoader::loadCached(const std::string& url, Storage& storage, const std::string& cacheName,
                               LifetimeRef owner, Loaded onLoaded, Failed onFailed) {
    if (auto bytes = storage.readBytes(cacheName))
        if (auto bmp = decodePicture(*bytes, limits_)) {
            const bool hasOwner = owner.alive();
            cached_.push_back({std::move(*bmp), std::move(owner), hasOwner, std::move(onLoaded)});
            return;
        }
    loadWithBytes(
        url, owner,
        [&storage, cacheName, done = std::move(onLoaded)](Bitmap b, const std::vector<uint8_t>& bytes) {
            storage.writeBytes(cacheName, bytes);   // a failed write only costs a download next time
            if (done) done(std::move(b));
        },
        std::move(onFailed));
}

void PictureLoader::poll() {
    auto ready = std::move(cached_);
    cached_.clear();
    for (auto& c : ready)
        if (c.done && (!c.hasOwner || c.owner.alive())) c.done(std::move(c.bitmap));
}

} // namespace eng

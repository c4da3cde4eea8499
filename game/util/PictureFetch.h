#pragma once
// One picture load at a time for a popup, a row or a banner: from its cache when the file is there
// (handed over on the next frame, never from inside load), else downloaded and decoded with the
// caches' size limits, then written to the cache when the file was not usable. Nothing arrives
// once the fetch is cancelled, replaced by another load or destroyed with its owner.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Bitmap.h"
#include "engine/core/Lifetime.h"
#include "engine/net/HttpClient.h"
#include "util/PictureCache.h"

namespace vn {

class PictureFetch {
public:
    using Loaded = std::function<void(eng::Bitmap)>;
    using Failed = std::function<void()>;

    PictureFetch() = default;
    PictureFetch(const PictureFetch&) = delete;
    PictureFetch& operator=(const PictureFetch&) = delete;
    ~PictureFetch() { cancel(); }

    // cache none: always the address, nothing written. writeBack false: the cache is read only.
    void load(const std::string& url, const std::optional<PictureCache>& cache, const std::string& picture,
              Loaded onLoaded, Failed onFailed = {}, bool writeBack = true);
    void cancel();
    bool busy() const { return busy_; }
    // Whether the last picture handed over came from the cache.
    bool fromCache() const { return fromCache_; }

private:
    void deliverLater(std::function<void()> fn);

    eng::Lifetime lifetime_;
    eng::HttpClient* http_ = nullptr;
    eng::HttpClient::RequestId request_ = 0;
    bool busy_ = false;
    bool fromCache_ = false;
};

} // namespace vn

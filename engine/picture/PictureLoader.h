#pragma once
// Pictures from URLs: fetched with the HTTP client, checked and decoded on the game thread.
// The owner keeps its placeholder on failure; a completion after the owner died is dropped.
#include <functional>
#include <string>

#include "engine/core/Bitmap.h"
#include "engine/core/Lifetime.h"
#include "engine/picture/PictureCodec.h"

namespace eng {

class HttpClient;
class Storage;

class PictureLoader {
public:
    explicit PictureLoader(HttpClient& http, DecodeLimits limits = {}) : http_(http), limits_(limits) {}

    using Loaded = std::function<void(Bitmap)>;
    using Failed = std::function<void()>;
    // onLoaded or onFailed runs from the HTTP client's poll, and neither runs once owner is dead.
    void load(const std::string& url, LifetimeRef owner, Loaded onLoaded, Failed onFailed = {});
    // As load, also handing over the raw bytes (for the owners that cache them).
    void loadWithBytes(const std::string& url, LifetimeRef owner,
                       std::function<void(Bitmap, const std::vector<uint8_t>&)> onLoaded, Failed onFailed = {});

    // As load, keeping the bytes in storage under cacheName: a cached copy that decodes is used
    // without a download (delivered from poll()); a download that decodes replaces the copy.
    void loadCached(const std::string& url, Storage& storage, const std::string& cacheName, LifetimeRef owner,
                    Loaded onLoaded, Failed onFailed = {});
    // Delivers the cached loads; once a frame.
    void poll();

private:
    HttpClient& http_;
    DecodeLimits limits_;
    struct Cached {
        Bitmap bitmap;
        LifetimeRef owner;
        bool hasOwner;
        Loaded done;
    };
    std::vector<Cached> cached_;
};

} // namespace eng

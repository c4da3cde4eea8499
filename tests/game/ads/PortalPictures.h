#pragma once
// A picture folder of the portal on a loopback server: every name under the prefix is a w x h
// picture, except names containing "missing" (404); each picture served is counted.
#include <atomic>
#include <string>

#include "engine/picture/PictureCodec.h"
#include "tests/engine/LoopbackServer.h"

namespace adstest {

inline void servePictures(test::LoopbackServer& srv, const std::string& prefix, int w, int h,
                          std::atomic<int>& served, uint32_t rgba = 0x44AA66FF) {
    srv.routes.getPrefix(prefix, [w, h, rgba, &served](const srv::HttpRequest& req, srv::HttpResponse& res) {
        if (req.target.find("missing") != std::string::npos) {
            res.status = 404;
            return;
        }
        ++served;
        const auto b = eng::encodePng(eng::Bitmap(w, h, rgba));
        res.set(std::string(b->begin(), b->end()), "image/png");
    });
}

} // namespace adstest

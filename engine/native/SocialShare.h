#pragma once
// The iOS social share sheets (a picture post, a text post) on the desktop: every post is kept,
// and written to the share outbox when one is set. The sheet closes at once; a service can be made
// unavailable to exercise that road.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/native/ShareOutbox.h"

namespace eng {

class SocialShare {
public:
    static constexpr const char* kFacebook = "facebook";
    static constexpr const char* kTwitter = "twitter";

    struct Post {
        std::string service;
        std::string message;
        std::vector<uint8_t> picture;   // encoded picture bytes; empty for a text post
        std::string link;
    };

    bool isAvailable(const std::string& service) const { return !unavailable.count(service); }
    // False when the service is unavailable (nothing is posted).
    bool post(const std::string& service, std::string message, std::span<const uint8_t> picture, std::string link);

    const std::vector<Post>& posts() const { return posts_; }
    void setOutbox(std::shared_ptr<ShareOutbox> outbox) { outbox_ = std::move(outbox); }

    std::set<std::string> unavailable;

private:
    std::vector<Post> posts_;
    std::shared_ptr<ShareOutbox> outbox_;
};

} // namespace eng

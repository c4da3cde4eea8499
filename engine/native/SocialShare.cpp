/*
 * Records each post for an available service and passes it to the outbox if there is one.
 */
#include "engine/native/SocialShare.h"

namespace eng {

bool SocialShare::post(const std::string& service, std::string message, std::span<const uint8_t> picture,
                       std::string link) {
    if (!isAvailable(service)) return false;
    // The picture is copied because the span does not own its bytes.
    posts_.push_back({service, std::move(message), std::vector<uint8_t>(picture.begin(), picture.end()), std::move(link)});
    const Post& p = posts_.back();
    if (outbox_) outbox_->write({"service: " + p.service, "message: " + p.message, "link: " + p.link}, p.picture);
    return true;
}

} // namespace eng

#pragma once
// The screen-change request: its id names the source and target ("gameToContest"); with ani the
// host covers the change and disposes the source first. Senders let it bubble up to the host.
#include <string>
#include <utility>

#include "engine/display/Event.h"

namespace vn {

struct NavigationParams {
    std::string id;
    bool ani = false;
};

struct NavigationEvent : eng::Event {
    static inline const std::string CHANGE_SCREEN = "changeScreen";

    NavigationEvent(std::string type, NavigationParams p, bool bubbles = false)
        : eng::Event(std::move(type), bubbles), params(std::move(p)) {}

    NavigationParams params;
};

} // namespace vn

#pragma once
// Values some messages carry to the steps their buttons start.
#include <any>
#include <functional>
#include <optional>

namespace vn {

// The start callback of a contest entry, called with the reward multiplier (none: single).
using StartCallback = std::function<void(std::optional<int>)>;

// What the box-opening video carries to its reward: the animal's record and its room actor, as
// the message was given them.
struct BoxVideoData {
    std::any record;
    std::any actor;
};

} // namespace vn

#pragma once
// Stand-in for the room's feed production: holds the production state that the purse file and
// the purse snapshot carry. The production clock itself comes with the room.
#include <cstdint>
#include <optional>

#include "engine/json/Json.h"

namespace vn {

struct FeedSaveObj {
    int64_t feedStartT = 0;  // server seconds from which the feed in production is counted
    int64_t feedEndT = 0;    // server seconds when the production in progress ends
    int64_t makingFeed = 0;  // feed still being produced
    int64_t makedFeed = 0;   // feed produced and waiting to be collected

    eng::Json toJson() const;
    // Tolerant read of a stored or wire record; none when it is not an object.
    static std::optional<FeedSaveObj> fromJson(const eng::Json& j);
    bool operator==(const FeedSaveObj&) const = default;
};

class FeedMgr {
public:
    static FeedMgr& getInstance();

    FeedSaveObj getSaveObj() const { return state_; }
    // None changes nothing; a start time of 0 keeps the current one.
    void setSaveObj(const std::optional<FeedSaveObj>& obj);

private:
    friend class GameContext;
    FeedMgr() = default;
    FeedSaveObj state_;
};

} // namespace vn

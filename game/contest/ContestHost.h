#pragma once
// What a contest game asks of the screen that hosts it. The contest screen implements it; tests
// stand in for it. The game keeps its own copies of the teams.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vn {

class VuviduData;

class ContestHost {
public:
    using Team = std::vector<std::shared_ptr<VuviduData>>;

    virtual ~ContestHost() = default;
    // [the player's team, team A, team B]; the front record of each runs first.
    virtual std::array<Team, 3> getAllVuviduData() = 0;
    // [the player's nickname, team A's, team B's].
    virtual std::array<std::string, 3> getAllNickData() = 0;
    // The player used a power-up at this stage point.
    virtual void usePowerEff(double x, double y) = 0;
    // The game is over; the host plays its finish with the player's place.
    virtual void finishStart(int myPlace) = 0;
    virtual void setResultData(int placeA, int myPlace, int placeB, int64_t score, int64_t gold, int64_t ruby) = 0;
    // The guided tutorial runs (the room screen's flag).
    virtual bool tutoFlag() const = 0;
};

} // namespace vn

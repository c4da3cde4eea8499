#pragma once
// Stand-in for the animation manager: whether the room's character factory exists, so the host
// can rebuild it after a contest replaced it, and the contest's skeleton factory, filled from the
// stored contest content.
#include <memory>
#include <vector>
#include <string>

#include "engine/skeleton/SkeletonFactory.h"

namespace vn {

class AniMgr {
public:
    struct CharFactory {};

    static AniMgr& getInstance();

    void init() { parseChar(); }
    CharFactory* getMyFactory() const { return room_.get(); }
    void parseChar() {
        contest_.reset();
        room_ = std::make_unique<CharFactory>();
        ++builds_;
    }
    // A fresh contest factory filled with those species; the content manager then draws the contest.
    void parseContest(const std::vector<std::string>& codes);
    eng::SkeletonFactory* getTempFactory() const { return contest_.get(); }
    // A fresh, empty contest factory holding only the contest's common skeleton ("A_item",
    // "A_ready", "A_finish", "A_powerup"); the species' skeletons are added to it.
    eng::SkeletonFactory& makeTempFactory();
    int builds() const { return builds_; }

private:
    friend class GameContext;
    AniMgr() = default;
    std::unique_ptr<CharFactory> room_;
    std::unique_ptr<eng::SkeletonFactory> contest_;
    std::vector<std::string> codes_;
    int builds_ = 0;
};

} // namespace vn

#pragma once
// Keeper of the two skeleton factories: the room's, built from the embedded character set, and
// the contest's, filled with the downloaded species of one contest. Only one exists at a time,
// so only one set of character textures is held.
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonFactory.h"

namespace vn {

class AniMgr {
public:
    static AniMgr& getInstance();

    void init() { parseChar(); }
    // Drops the contest factory, then builds the room factory anew.
    void parseChar();
    eng::SkeletonFactory* getMyFactory() const { return room_.get(); }
    // Drops the room factory, makes a contest factory and has the content manager fill it with
    // those species; the content manager then draws the contest.
    void parseContest(const std::vector<std::string>& codes);
    // The embedded common contest set (ready, finish, power-up, item effects), unless it is in.
    void parseContestCommon();
    eng::SkeletonFactory* getTempFactory() const { return contest_.get(); }
    // A fresh, empty contest factory holding only the contest's common skeleton ("A_item",
    // "A_ready", "A_finish", "A_powerup"); the species' skeletons are added to it.
    eng::SkeletonFactory& makeTempFactory();
    int builds() const { return builds_; }

private:
    friend class GameContext;
    AniMgr() = default;
    static void release(std::unique_ptr<eng::SkeletonFactory>& f);
    static bool addEmbedded(eng::SkeletonFactory& f, const char* skeleton, const char* picture, const char* atlas);

    std::unique_ptr<eng::SkeletonFactory> room_;
    std::unique_ptr<eng::SkeletonFactory> contest_;
    std::vector<std::string> codes_;
    int builds_ = 0;
};

} // namespace vn

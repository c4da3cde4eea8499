#pragma once
// Stand-in for the contest content download box: every species' content counts as stored, so
// the host starts the contest at once.
#include <string>
#include <vector>

#include "DisplaySingleton.h"
#include "engine/display/Sprite.h"

namespace vn {

class Game;
class InContest;

class ResourceMgr : public eng::Sprite {
public:
    static ResourceMgr& getInstance();
    static std::unique_ptr<ResourceMgr> takeInstance();

    void init(Game* game, InContest* contest) {
        game_ = game;
        contest_ = contest;
    }
    bool chkVuviduList(const std::vector<std::string>& codes) const {
        (void)codes;
        return true;
    }

private:
    friend class DisplaySingleton<ResourceMgr>;
    ResourceMgr() { setVisible(false); }
    Game* game_ = nullptr;
    InContest* contest_ = nullptr;
};

} // namespace vn

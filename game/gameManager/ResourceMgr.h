#pragma once
// Stand-in for the contest content download box: every species' content counts as stored, so
// the host starts the contest at once.
#include <string>
#include <vector>

#include "DisplaySingleton.h"
#include "engine/json/Json.h"
#include "gameManager/ResourceData.h"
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
    // The species list of the game-info reply, replacing the previous one.
    void initData(const eng::Json& rows) {
        list_.clear();
        if (!rows.is_array()) return;
        for (const auto& row : rows) list_.push_back(ResourceData::fromRow(row));
    }
    // The first row with that species code, or null.
    const ResourceData* findData(const std::string& fcode) const {
        for (const auto& r : list_)
            if (r.fcode() == fcode) return &r;
        return nullptr;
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
    std::vector<ResourceData> list_;
};

} // namespace vn

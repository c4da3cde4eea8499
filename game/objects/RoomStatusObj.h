#pragma once
// The small panel below the top bar that tells about the current selection: nothing in the plain
// room, the selected animal's power, energy, speed and gold per production period, or on the
// feed page the feed one production charge yields. Refreshed only when the room screen asks;
// never takes touches.
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "objects/NumObj.h"

namespace vn {

class RoomStatusObj : public eng::Sprite {
public:
    RoomStatusObj();

    // Shows the pieces of that mode ("room_mode", "vuvidu_mode", "feed_mode"), then update().
    void setStatusMode(const std::string& mode);
    void update();
    const std::string& statusMode() const { return mode_; }

    // The pieces, for tests.
    NumObj* power() const { return pNum_; }
    NumObj* energy() const { return eNum_; }
    NumObj* speed() const { return sNum_; }
    NumObj* gold() const { return goldNum_; }
    eng::MovieClip* goldLabel() const { return goldTxt_; }
    NumObj* feed() const { return feedNum_; }
    eng::MovieClip* feedLevel() const { return feedLvTxt_; }
    eng::MovieClip* feedLabel() const { return feedTxt_; }
    eng::Sprite* vuviduPart() const { return vuviduSp_; }
    eng::Sprite* feedPart() const { return feedSp_; }

private:
    void updateVuvidu();
    void updateFeed();
    static int langIndex();

    std::string mode_;
    eng::Sprite* vuviduSp_ = nullptr;
    eng::Sprite* feedSp_ = nullptr;
    NumObj *pNum_ = nullptr, *eNum_ = nullptr, *sNum_ = nullptr, *goldNum_ = nullptr, *feedNum_ = nullptr;
    eng::MovieClip *goldTxt_ = nullptr, *feedLvTxt_ = nullptr, *feedTxt_ = nullptr;
};

} // namespace vn

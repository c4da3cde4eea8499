#pragma once
// Stand-in for the room's animal actor: keeps its record and what it was asked to show, so the
// registry's actor list and selection can run before the room's real actors exist.
#include <memory>

#include "engine/display/Sprite.h"

namespace vn {

class RoomView;
class VuviduData;

class VuviduAni : public eng::Sprite {
public:
    explicit VuviduAni(RoomView* room, bool mini = false, std::shared_ptr<VuviduData> data = nullptr,
                       bool displayOnly = false);

    void changeVuviduSkin() { ++skinChanges_; }
    // Leaves the display tree and is destroyed at the end of the frame.
    void destroy();
    const std::shared_ptr<VuviduData>& getVuviduData() const { return data_; }
    void openBox() { ++boxOpens_; }
    void setSelectAni(bool on) { selected_ = on; }
    void dropVuvidu() { ++drops_; }
    void showLevelUi(bool on) { levelUi_ = on; }
    void updateLevelUI(bool tween = true, bool levelUp = false);
    void eatAni(bool levelUp);
    void chkInitAct() { ++initActs_; }
    // Inside the touch area around the actor's position.
    bool chkHit(eng::Point stagePoint) const;
    bool getMakerFlag() const { return makerFlag_; }
    int getMakerType() const { return makerType_; }
    void setMakerWork(bool working, int type) {
        makerFlag_ = working;
        makerType_ = type;
    }
    void cleanAct() { ++cleans_; }
    bool dropNeedObjAct(int kind) { return kind == needKind_; }
    void setNeedKind(int kind) { needKind_ = kind; }
    void startFever() { fever_ = true; }
    void endFever() { fever_ = false; }

    bool isMini() const { return mini_; }
    bool isSelectedMark() const { return selected_; }
    bool levelUiShown() const { return levelUi_; }
    bool inFever() const { return fever_; }
    int drops() const { return drops_; }
    int skinChanges() const { return skinChanges_; }
    int eats() const { return eats_; }
    int levelUpEats() const { return levelUpEats_; }
    int levelUiUpdates() const { return levelUiUpdates_; }
    int initActs() const { return initActs_; }
    int cleans() const { return cleans_; }
    int boxOpens() const { return boxOpens_; }

private:
    RoomView* room_;
    bool mini_;
    std::shared_ptr<VuviduData> data_;
    bool displayOnly_;
    bool selected_ = false, levelUi_ = false, fever_ = false, makerFlag_ = false;
    int makerType_ = 0, needKind_ = -1;
    int drops_ = 0, skinChanges_ = 0, eats_ = 0, levelUpEats_ = 0, levelUiUpdates_ = 0, initActs_ = 0,
        cleans_ = 0, boxOpens_ = 0;
};

} // namespace vn

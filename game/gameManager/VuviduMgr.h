#pragma once
// The registry of owned and helper animals, the room's actor list with its one selected actor,
// and the animal rules: capacity, prices, feeding and level-up, star grade, evolution and sale.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Lifetime.h"
#include "engine/json/Json.h"
#include "gameManager/VuviduData.h"

namespace vn {

class RoomView;
class ItemData;
class VuviduAni;
class EvolView;
struct AnimalRow;
struct AnimalStatusReply;
struct BuyVuviduReply;
struct EvolVuviduReply;
struct OpenBoxReply;
struct SellVuviduReply;
struct TutorialReply;

class VuviduMgr {
public:
    using Vuvidu = std::shared_ptr<VuviduData>;

    static VuviduMgr& getInstance();

    void init(RoomView* room) { room_ = room; }

    // Login load: records from the rows, exp and goldT from the local animal file, and the
    // current server time as goldT where none is known.
    void initMyVuviduData(const eng::Json& rows);
    void initHelperVuviduData(const eng::Json& rows);
    const std::vector<Vuvidu>& getMyVuviduData() const { return mine_; }
    int getMyVuviduNum() const { return static_cast<int>(mine_.size()); }
    int getMyVuviduMaxNum() const;
    void inputMyVuviduData(Vuvidu data);
    void resetMyVuviduData() { mine_.clear(); }
    // Out of their box (lv above 0).
    std::vector<Vuvidu> getInfoVuviduList() const;
    // Grown (lv above 10).
    std::vector<Vuvidu> getContestVuviduList() const;
    std::vector<Vuvidu> getHelperVuviduData() const { return helpers_; }
    // [{idx, exp, goldT}] per owned record: the local animal file.
    eng::Json getLocalSaveArray() const;
    void setVuviduStatusForIdx(int idx, int p, int e, int s);
    Vuvidu chkSameItem(const ItemData* item) const;
    Vuvidu getMyVuviduAsIdx(int idx) const;
    // Puts the item on the animal, taking it from any other wearer, or with item 0 takes the
    // animal's item off; the room actors of the animals that changed are re-skinned. False when
    // the animal is not owned.
    bool wearItem(int vuviduIdx, int itemIdx);
    // Whoever wears the item takes it off (a sold or used-up item).
    void takeOffItem(const ItemData* item);
    int getAvgLv() const;

    static int getStarForLevel(int lv);
    static int64_t getLvFeedNum(int lv);
    static std::array<int, 3> getVuviduLvupStatus(int lv);
    // Levels 10, 20, ..., 60.
    static bool isEvolVuviduData(const VuviduData* data);
    static bool isEvolVuviduAni(const VuviduAni* actor);
    static int64_t getLvEvolPrice(int lv);
    // The other owned records of the same level, or none.
    std::optional<std::vector<Vuvidu>> chkEvolMatVuvidu(const VuviduData* data) const;
    void actEvolVuvidu(int target, int partner, int p, int e, int s);
    int64_t getBuyVuviduPrice() const;
    // Which message the adoption button raises: "buy_vuvidu_now", "buy_vuvidu_max_shop" or "buy_vuvidu_max".
    std::string buyVuviduKey() const;
    void chkBuyVuvidu();
    static int64_t getSellVuviduPrice(int lv);
    void chkSellVuvidu();
    void actSellVuvidu(const VuviduData* data);
    // [x, y, scale] of the worn item; another species' row of the content list, or this title's
    // own figures when the species is unknown there.
    static std::array<double, 3> getEqpPos(const std::string& fcode);
    static std::array<double, 3> getThumbEqpPos(const std::string& fcode);
    static std::array<double, 3> getThumbMiniEqpPos(const std::string& fcode);

    // Actors. A made actor is placed on the room layer, which owns it.
    VuviduAni* makeMyVuviduAni(bool mini, Vuvidu data);
    const std::vector<VuviduAni*>& getMyVuviduAni() const { return live(); }
    VuviduAni* getVuviduAniAsData(const VuviduData* data) const;
    // Removing the selected actor deselects it as `selectMyVuvidu(nullptr)` does.
    void removeMyVuviduAni(VuviduAni* actor, bool destroy = true);
    void resetMyVuviduAni();
    void selectMyVuvidu(VuviduAni* actor);
    // The room's teardown: the selection goes without touching a panel being disposed.
    void dropSelection() { selected_ = nullptr; }
    VuviduAni* getSelectedVuvidu() const {
        live();
        return selected_;
    }
    void showMyVuviduLevel(bool show);
    void updateMyVuviduLevel();
    void chkInitAct();
    bool chkHitClean(eng::Point p);
    bool chkHitNeedObj(eng::Point p, int kind);
    // One feeding; false (and no change) for none, a closed box, an evolution stop or the top level.
    bool eatFeed(VuviduAni* actor);
    void startFever();
    void endFever();

    // Reply steps on the animal registry.
    void applyBuyVuvidu(const BuyVuviduReply& r, RoomView* room);
    void applyOpenBoxRuby(OpenBoxReply& r);
    void applySaveOneVuvidu(const AnimalStatusReply& r);
    void applySellVuvidu(const SellVuviduReply& r, RoomView* room);
    void applyEvolVuvidu(const EvolVuviduReply& r, RoomView* room);
    void applyEndTutorial(const TutorialReply& r, RoomView* room);
    void applyBoxVideo(std::optional<int64_t> idx, const std::any& context);

private:
    friend class GameContext;
    VuviduMgr() = default;
    bool tutorialRuns() const;
    // The actor list without actors the display tree destroyed behind the registry's back.
    const std::vector<VuviduAni*>& live() const;
    void forget(VuviduAni* actor);
    // The status panel back to the page's mode with nothing selected.
    void showUnselected();

    std::vector<Vuvidu> mine_;
    std::vector<Vuvidu> helpers_;
    mutable std::vector<VuviduAni*> actors_;
    mutable std::vector<eng::LifetimeRef> actorRefs_;  // in step with actors_
    mutable VuviduAni* selected_ = nullptr;
    RoomView* room_ = nullptr;
};

} // namespace vn

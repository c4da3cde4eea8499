#pragma once
// The room: its two layers, the list of room objects in drawing order and the one frame loop that
// runs the title screen's four display animals or the player's room (acting, perspective scale,
// depth sort, the free-ruby pulse, the fever and event-angel counters, the skeletal clock).
// The list keeps a lifetime token per object, so an object destroyed behind its back drops out
// instead of dangling.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "DisplaySingleton.h"
#include "engine/anim/DelayedCall.h"
#include "engine/core/Geometry.h"
#include "engine/core/Lifetime.h"
#include "engine/display/Sprite.h"

namespace eng {
class ParticleSystem;
}

namespace vn {

class AniSprite;
class CoinObj;
class PooObj;
class RoomView;
class VuviduAni;
class VuviduData;

class RoomMgr : public eng::Sprite {
public:
    static inline const char* ROOM_MODE = "room_mode";
    static inline const char* VUVIDU_MODE = "vuvidu_mode";
    static inline const char* FEED_MODE = "feed_mode";
    static constexpr eng::Rect ROOM_RECT_INTRO{40, 410, 400, 170};
    static constexpr eng::Rect ROOM_RECT{40, 230, 400, 260};
    static constexpr eng::Rect ROOM_BOX_RECT{40, 280, 400, 230};
    static constexpr int FEVER_TIME = 480;
    static constexpr double SELL_REMOVE_DELAY = 2.5;

    static RoomMgr& getInstance();
    // The instance for the host to add to its display list (once).
    static std::unique_ptr<RoomMgr> takeInstance();

    // --- scenes
    void initIntro(RoomView* room);
    void destroyIntro();
    // Safe to call while the room is shown: it first clears what the last set-up made.
    void initGame();
    void destroyGame();
    // One frame of the shown scene; the per-frame handler runs it.
    void frameStep();
    bool introRunning() const { return scene_ == Scene::Intro; }
    bool gameRunning() const { return scene_ == Scene::Game; }

    // --- animals
    // A new actor through the animal registry, placed at random on the floor (boxes in their
    // band) or, without a record, in the title strip.
    VuviduAni* makeVuvidu(bool mini, std::shared_ptr<VuviduData> data = nullptr);
    // True when the actor was in the room list; it leaves and is destroyed.
    bool removeVuvidu(VuviduAni* actor);
    // The sale: the actor leaves 2.5 s later, unless it is gone by then.
    void actSellAni(VuviduAni* actor);
    // The title screen's display animals (the room list's actors without a record).
    std::vector<VuviduAni*> introActors() const;

    // --- layers and order
    eng::Sprite* roomLayer() const { return ctlSp; }
    eng::Sprite* flyLayer() const { return overSp; }
    // The room list, in the drawing order of the last sort, without objects gone.
    std::vector<AniSprite*> roomObjects() const;
    void ctlRoomDepth();
    // 0.8 at the top of the scene's floor, 0.1 more per 100 points further down.
    double yScale(double y) const;
    static double yScale(double y, double top) { return 0.8 + (y - top) / 200 * 0.2; }
    int frameCount() const { return cnt; }

    // --- fever counters (the angels themselves come with the fever)
    void feverChkStop() { _feverFlag = false; }
    void feverChkStart() { _feverFlag = true; }
    bool feverStopped() const { return !_feverFlag; }
    int feverWait() const { return _feverWaitT; }
    int eventAngelCount() const { return eventAngelT; }
    int feverCount() const { return feverT; }

    // --- drops: gold coins and feed pieces that fall, lie and fly to their counters
    static constexpr int COIN_POOL = 30;
    static constexpr std::array<int64_t, 8> GOLD_TO_COIN{20, 60, 200, 800, 1800, 3000, 5000, 99999999};
    // How that much gold falls: 1 to 8 coins, the last one carrying the rest.
    static std::vector<int64_t> splitCoins(int64_t gold);
    // Coins worth that much gold from a room point, landing about 60 points lower. Outside the
    // room (no drops to throw) the gold is credited at once.
    void makeCoin(double x, double y, int64_t gold);
    // One drop of that kind (CoinObj::TYPE_GOLD or TYPE_FEED) landing near the floor line.
    CoinObj* makeOneCoin(int kind, int64_t value, double x, double y, double floor);
    // The drop's moves between the layers, and its arrival, which credits it.
    void dropCoin(CoinObj* coin);
    void startMoveCoin(CoinObj* coin);
    void upCoin(CoinObj* coin);
    const std::vector<CoinObj*>& activeCoins() const { return vCoin; }
    size_t pooledCoins() const { return vCoinQ.size(); }

    // --- poo: made for the time away when the room is entered; a touch removes one and pays
    static constexpr int64_t GOLD_POO = 100;
    // Poo for that many seconds away, u uniform in [0, 1) choosing between the row's two counts.
    static int pooForAbsence(int64_t away, double u);
    void chkRoomPoo();
    void makePoo(int count);
    void removePoo(PooObj* poo);
    const std::vector<PooObj*>& pooList() const { return vPooObj; }
    bool hasPooParticles() const { return pooPs != nullptr; }
    // The maker of that kind shows its product again.
    void endMakerAni(int kind) { makerEnds_.push_back(kind); }
    const std::vector<int>& makerEnds() const { return makerEnds_; }
    // A maker joins the room (bought in the shop); the kinds placed so far, in order.
    static constexpr int MAKER_FEED = 0, MAKER_GOLD = 1;
    void makeMaker(int kind) { makers_.push_back(kind); }
    const std::vector<int>& makers() const { return makers_; }
    // The makers under a dragged animal's finger, the lower one first: with hover the one under it
    // lights up; without, it takes the animal to work and true is the answer. None take it yet.
    bool chkHitMaker(VuviduAni* actor, bool hover);
    // A working animal carried elsewhere takes its hidden maker of that kind along.
    void dropMaker(int kind, double x, double y);

private:
    friend class DisplaySingleton<RoomMgr>;
    RoomMgr();
    enum class Scene { None, Intro, Game };
    struct Entry {
        AniSprite* obj;
        eng::LifetimeRef alive;
    };
    void startLoop();
    void stopLoop();
    void prune() const;
    void addToList(AniSprite* obj);
    bool takeFromList(const AniSprite* obj);
    void removeAllVuvidu();
    void changeYScale(AniSprite& obj) const;
    void initFever();
    void initFeverAngel() {}
    void initEventAngel() {}
    void initDrops();
    // Every active drop stopped and credited; the pool and the drops released.
    void creditAndReleaseDrops();
    void removeAllPoo();
    void pooTouched(PooObj* poo);
    void moveLayer(eng::DisplayObject* obj, eng::Sprite* to);

    RoomView* _inGame = nullptr;
    eng::Sprite* ctlSp = nullptr;
    eng::Sprite* overSp = nullptr;
    mutable std::vector<Entry> vRoomObj;
    int feverT = 0;
    int eventAngelT = 0;
    int _feverWaitT = 0;
    bool _feverFlag = false;
    eng::Rect _room_rect = ROOM_RECT;
    int cnt = 0;
    Scene scene_ = Scene::None;
    eng::DisplayObject::ListenerId loop_ = 0;
    std::vector<eng::CallHandle> sales_;
    std::vector<CoinObj*> vCoin, vCoinQ;
    bool dropsReady_ = false;
    eng::DisplayObject::ListenerId pickUp_ = 0;
    std::vector<PooObj*> vPooObj;
    eng::ParticleSystem* pooPs = nullptr;
    std::vector<int> makerEnds_;
    std::vector<int> makers_;
};

} // namespace vn

#pragma once
// The room: its two layers, the list of room objects in drawing order and the one frame loop that
// runs the title screen's four display animals or the player's room (acting, perspective scale,
// depth sort, the free-ruby pulse, the fever and event-angel counters, the skeletal clock).
// The list keeps a lifetime token per object, so an object destroyed behind its back drops out
// instead of dangling.
#include <cstdint>
#include <memory>
#include <vector>

#include "DisplaySingleton.h"
#include "engine/anim/DelayedCall.h"
#include "engine/core/Geometry.h"
#include "engine/core/Lifetime.h"
#include "engine/display/Sprite.h"

namespace vn {

class AngelObj;
class AniSprite;
class MakerObj;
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

    // --- fever counters
    void feverChkStop() { _feverFlag = false; }
    void feverChkStart() { _feverFlag = true; }
    bool feverStopped() const { return !_feverFlag; }
    int feverWait() const { return _feverWaitT; }
    int eventAngelCount() const { return eventAngelT; }
    int feverCount() const { return feverT; }
    // Draws the first wait for the fever angel (once, when the room is made; a replay restarts it).
    void initFever();

    // --- drops (stand-ins until coins are built)
    // Coins worth that much gold from a room point: credited at once for now.
    void makeCoin(double x, double y, int64_t gold);
    // One feed drop of that size from a room point, landing 60 points lower.
    void makeFeed(int64_t feed, double x, double y);

    // --- makers
    static constexpr int MAKER_FEED = 0, MAKER_GOLD = 1;
    // The maker of that kind joins the room at its stored place (a random one, stored, the first
    // time); nothing when it is there already.
    void makeMaker(int kind);
    void removeMaker(MakerObj* maker);
    // The animal's drag: every frame with hover (the maker under the finger lights up), on release
    // without (that maker takes the animal to work). The lower maker is asked first.
    bool chkHitMaker(VuviduAni* animal, bool hover);
    // The work at that maker is over: its product waits.
    void endMakerAni(int kind);
    // A working animal was carried off: its hidden maker goes with it.
    void dropMaker(int kind, double x, double y);
    MakerObj* getMakerObj(int kind) const;

    // --- angels and the fever
    AngelObj* makeAngel(int type);
    void removeAngel(AngelObj* angel);
    AngelObj* getFeverAngel() const { return feverAngel; }
    AngelObj* getEventAngel() const { return eventAngel; }
    // The fever angel's crossing when its wait has run out; the event angel's once a visit, when a
    // video can be offered.
    void initFeverAngel();
    void initEventAngel();
    // A tap of the fever overlay (a stage point): on the angel it throws one or two drops.
    bool chkFeverAngel(eng::Point stagePoint);
    // The fever is over: the angel leaves and the animals stop dancing.
    void endFeverAngel();
    // Size of each feed and gold drop of the current (or last) fever.
    int feverFeed() const { return tFeed; }
    int feverGold() const { return tGold; }
    // What the taps of the current (or last) fever threw.
    struct FeverThrow {
        int64_t gold = 0, feed = 0;
        int drops = 0;
    };
    const FeverThrow& feverThrown() const { return thrown_; }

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
    void feverAngelTouch();
    void eventAngelTouch();
    void listenAngel(AngelObj* angel, ListenerId& id, void (RoomMgr::*handler)());
    void forgetAngel(AngelObj* angel, ListenerId& id);
    void removeAllMakersAndAngels();
    void throwDrop(double x, double y);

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
    MakerObj* feedMakerObj = nullptr;
    MakerObj* goldMakerObj = nullptr;
    AngelObj* feverAngel = nullptr;
    AngelObj* eventAngel = nullptr;
    ListenerId feverTouch_ = 0, eventTouch_ = 0;
    int tFeed = 0, tGold = 0;
    FeverThrow thrown_;
};

} // namespace vn

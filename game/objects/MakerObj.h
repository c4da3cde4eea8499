#pragma once
// A gold or feed maker in the room: idle until an animal is dropped on it, hidden while the animal
// works there, then holding its product until a touch collects it as coins or feed drops. The
// player can drag it about the floor; its state and place are kept in the maker file.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/display/MovieClip.h"
#include "objects/AniSprite.h"

namespace eng {
struct TouchEvent;
}

namespace vn {

class RoomView;
class VuviduAni;

class MakerObj : public AniSprite {
public:
    static constexpr int MAKER_FEED = 0, MAKER_GOLD = 1;
    // How far a touch moves before the maker follows it.
    static constexpr double DRAG_START = 10;
    // The animal is tested at this height above its feet: where the finger holds it.
    static constexpr double HOVER_RISE = 80;

    MakerObj(int type, RoomView* inGame);

    Kind roomKind() const override { return Kind::Maker; }
    int type() const { return _type; }

    // Restores the stored state (a product waits at once for a work left unfinished) and starts
    // listening for touches.
    void init();
    void destroy();
    // Offers the animal to this maker: with hover it only lights up under the finger; without it
    // an idle maker under the finger takes the animal to work.
    bool chkAct(VuviduAni* animal, bool hover = false);
    void showGetPop();

    // The yield of a maker of that kind at that level.
    static int64_t value(int type, int level);
    // Keeps the place of the maker of that kind and writes the maker file.
    static void storePlace(int type, double x, double y);

    // --- state, for the room and its tests
    bool isIdle() const { return _actTime == 0; }
    bool hasProduct() const { return _actTime == -1 && visible(); }
    bool isDragging() const { return _dragingFlag; }
    const eng::MovieClip* body() const { return _body; }
    eng::MovieClip* body() { return _body; }
    const eng::MovieClip* productBubble() const { return getPop; }

private:
    void touchHandler(eng::TouchEvent& e);
    void collect();
    void squash();

    int _type;
    RoomView* _inGame;
    eng::MovieClip* _body = nullptr;
    eng::MovieClip* getPop = nullptr;
    int _actTime = 0;
    double touchPosX = -1, touchPosY = -1;
    bool _dragingFlag = false;
    ListenerId touch_ = 0;
};

} // namespace vn

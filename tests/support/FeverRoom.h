#pragma once
// The room the screen bench measures and the partial-redraw test checks, set up the same way by
// both: the first entry's popups closed in turn as the player closes them, seven grown animals,
// and the fever angel touched as a player starts a fever.
#include <functional>
#include <memory>

#include "Game.h"
#include "engine/app/HeadlessRunner.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/AngelObj.h"
#include "ui/PopAttend.h"
#include "ui/PopImgNotice.h"
#include "ui/PopNewGame.h"

namespace test {

// advance(frames, what) runs that many frames and says whether they went well; false as soon as
// one step did not. Whether the fever started is the caller's to check.
inline bool feverRoom(vn::Game& g, eng::HeadlessRunner& run, const std::function<bool(int, const char*)>& advance) {
    for (vn::PopBase* p : {static_cast<vn::PopBase*>(g.popAttend()), static_cast<vn::PopBase*>(g.popNewGame()),
                           static_cast<vn::PopBase*>(g.popImgNotice())}) {
        if (p && p->visible()) p->hide();
        if (!advance(30, "the room's first popups closing")) return false;
    }
    vn::RoomMgr& room = vn::RoomMgr::getInstance();
    for (int i = 0; i < 7; ++i) {
        auto data = std::make_shared<vn::VuviduData>(9000 + i, std::nullopt, 0, 1 + i % 3, 25, 0, 1, 1, 1, 0, 0, 0);
        vn::VuviduMgr::getInstance().inputMyVuviduData(data);
        room.makeVuvidu(false, data);
    }
    room.makeAngel(vn::AngelObj::TYPE_FEVER);
    room.initFeverAngel();
    if (!advance(60, "the room, the fever angel")) return false;
    if (vn::AngelObj* angel = room.getFeverAngel(); angel && angel->body()) {
        const eng::MovieClip& body = *angel->body();
        const eng::Point at = body.localToGlobal({body.quadWidth() / 2, body.quadHeight() / 2});
        run.tap(at.x, at.y);
    }
    return true;
}

// The coins of frame `frame` of the fever, thrown as its taps throw them.
inline void feverCoins(int frame) {
    if (frame % 20 == 0) vn::RoomMgr::getInstance().makeCoin(120 + (frame * 37) % 240, 330, 200);
}

} // namespace test

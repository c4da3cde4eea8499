// Success steps of the contest requests: power-ups, start, end and rest removal.
#include "Game.h"
#include "gameManager/DataMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "screens/InContest.h"
#include "ui/PopContest.h"

namespace vn {

namespace {

// The contest-entry popup and the contest screen, reached through the host's registry.
PopContest* entryPopup(Game* game) {
    // A null host, an unregistered key and a popup of another type all come out as null here.
    // Callers test for that and skip the popup step.
    return game ? dynamic_cast<PopContest*>(game->getCustomPopup("contest")) : nullptr;
}
InContest* contestScreen(Game* game) { return game ? dynamic_cast<InContest*>(game->getScreen("contest")) : nullptr; }

} // namespace

// updatePowerup is handed no figure, so the new count is stored in DataMgr before it is called.
void ConnectMgr::applyBuyPowerup(ConnReply& r) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    applyRuby(r.result);
    // A reply without the field leaves the stored count alone instead of setting it to 0.
    if (const eng::Json* p = eng::member(r.result, "powerup"))
        DataMgr::getInstance().setPowerup(static_cast<int>(eng::toInt(*p)));
    if (PopContest* pop = entryPopup(game_)) pop->updatePowerup();
}

void ConnectMgr::applyStartContest(ConnReply& r) {
    // Anything but an array turns into an empty array, so an open popup is told to get ready after
    // every success reply.
    const eng::Json* rows = eng::member(r.result, "u_result");
    if (PopContest* pop = entryPopup(game_))
        pop->readyContest(rows && rows->is_array() ? *rows : eng::Json::array());
}

void ConnectMgr::applyEndContest(ConnReply& r) {
    const eng::Json& res = r.result;
    DataMgr& d = DataMgr::getInstance();
    // Both without redrawing: the result popup shows what was won.
    if (const eng::Json* ruby = eng::member(res, "ruby")) d.setUserRuby(eng::toInt(*ruby));
    d.incUserGold(eng::getInt(res, "upgold"), false, true);
    const eng::Json* updown = eng::member(res, "updown");
    // The screen receives a positional array: rank now, rank after, points after, then updown,
    // which is null when the reply lacks it. Both sides must keep this order.
    const eng::Json info = eng::Json::array({eng::getInt(res, "nowrank"), eng::getInt(res, "afterrank"),
                                             eng::getInt(res, "afterpoint"), updown ? *updown : eng::Json()});
    if (InContest* contest = contestScreen(game_)) contest->showContestResult(info);
}

void ConnectMgr::applyRemoveLimit(ConnReply& r) {
    if (PopContest* pop = entryPopup(game_)) pop->actRemoveLimitContest(eng::getInt(r.result, "aidx"));
    applyRuby(r.result);
}

} // namespace vn

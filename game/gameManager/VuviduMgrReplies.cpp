// Reply steps on the animal registry: adoption, box opening, feeding reports, sale, evolution,
// the tutorial's starting set and the box video.
#include <algorithm>
#include <memory>

#include "events/MsgData.h"
#include "events/ReplyViews.h"
#include "gameManager/RoomView.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnReplies.h"
#include "objects/ani/VuviduAni.h"

namespace vn {

namespace {

// An owned animal as the server made it; its gold timer from `goldT`.
VuviduMgr::Vuvidu ownAnimal(const AnimalRow& v, int64_t goldT, int64_t condt) {
    return std::make_shared<VuviduData>(v.idx, std::nullopt, v.itemIdx, v.skin, v.lv, 0, v.pNum, v.eNum, v.sNum,
                                        goldT, condt, v.regtime);
}

} // namespace

void VuviduMgr::applyBuyVuvidu(const BuyVuviduReply& r, RoomView* room) {
    auto data = ownAnimal(r.vuvidu, BoardMgr::getInstance().getSvrTime(), r.vuvidu.condt);
    inputMyVuviduData(data);
    // Small form: a level-0 animal shows as its adoption box.
    RoomMgr::getInstance().makeVuvidu(true, data);
    SaveMgr::getInstance().saveVuviduLoacal();
    // Written at once: a purse file with the old gold would hand the price back after a quit.
    DataMgr::getInstance().incUserGold(-r.price, true, true);
    if (room) room->updateVuviduNum();
}

void VuviduMgr::applyOpenBoxRuby(OpenBoxReply& r) {
    VuviduAni* actor = nullptr;
    if (VuviduAni* const* a = std::any_cast<VuviduAni*>(&r.actor)) actor = *a;
    // Only an actor still in the room: one the room let go meanwhile is not touched.
    const auto& now = getMyVuviduAni();
    if (actor && std::find(now.begin(), now.end(), actor) != now.end()) {
        if (const auto& data = actor->getVuviduData()) {
            data->setLv(1);
            data->setGoldT(BoardMgr::getInstance().getSvrTime());
        }
        actor->openBox();
    }
    r.actor.reset();
    SaveMgr::getInstance().saveVuviduLoacal();
    DataMgr::getInstance().applyRuby(r.ruby);
}

void VuviduMgr::applySaveOneVuvidu(const AnimalStatusReply& r) {
    setVuviduStatusForIdx(r.idx, r.pNum, r.eNum, r.sNum);
    SaveMgr::getInstance().saveUserdataLocal();
    SaveMgr::getInstance().saveVuviduLoacal();
}

void VuviduMgr::applySellVuvidu(const SellVuviduReply& r, RoomView* room) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    if (const auto* record = std::any_cast<std::shared_ptr<VuviduData>>(&r.record); record && *record)
        actSellVuvidu(record->get());
    DataMgr::getInstance().incUserGold(r.sellGold, true, true);
    if (room) room->updateVuviduNum();
}

void VuviduMgr::applyEvolVuvidu(const EvolVuviduReply& r, RoomView* room) {
    actEvolVuvidu(r.targetIdx, r.addIdx, r.pNum, r.eNum, r.sNum);
    SaveMgr::getInstance().saveVuviduLoacal();
    DataMgr::getInstance().incUserGold(-r.price, true, true);
    if (room) room->updateVuviduNum();
    if (r.popup) r.popup->afterAni();
}

// The item first: an animal takes its item's code from the registry when it is made. A tutorial
// animal has no feedings and no rest, its gold timer from now.
void VuviduMgr::applyEndTutorial(const TutorialReply& r, RoomView* room) {
    ItemMgr& items = ItemMgr::getInstance();
    items.removeAllItemData();
    items.inputItemData(r.item);
    resetMyVuviduData();
    const int64_t now = BoardMgr::getInstance().getSvrTime();
    for (const AnimalRow* row : {&r.first, &r.second}) {
        auto v = ownAnimal(*row, 0, 0);
        v->setGoldT(now);
        inputMyVuviduData(std::move(v));
    }
    if (!r.declined) return;

    RoomMgr::getInstance().initGame();
    DataMgr::getInstance().setPowerup(1);
    if (room) room->updateVuviduNum();
    SaveMgr& save = SaveMgr::getInstance();
    save.saveUserdataLocal();
    save.saveUserUpgrageLoacal();
    save.saveVuviduLoacal();
}

// The animal the server names by its index opens, with the room's actor of it (the one the video
// was offered on, or the one rebuilt since); an actor of another animal stays shut.
void VuviduMgr::applyBoxVideo(std::optional<int64_t> idx, const std::any& context) {
    VuviduAni* actor = nullptr;
    if (const auto* a = std::any_cast<VuviduAni*>(&context)) actor = *a;
    else if (const auto* box = std::any_cast<BoxVideoData>(&context)) {
        if (const auto* b = std::any_cast<VuviduAni*>(&box->actor)) actor = *b;
    }
    if (actor) {
        const auto& now = getMyVuviduAni();
        if (std::find(now.begin(), now.end(), actor) == now.end()) actor = nullptr;
    }
    std::shared_ptr<VuviduData> record;
    if (idx) {
        for (const auto& v : mine_)
            if (v->idx() == *idx) record = v;
        if (actor && actor->getVuviduData() != record) actor = nullptr;
    } else if (actor) {
        record = actor->getVuviduData();
    }
    if (!record) return;
    if (!actor)
        for (VuviduAni* a : getMyVuviduAni())
            if (a && a->getVuviduData() == record) actor = a;
    record->setLv(1);
    record->setGoldT(BoardMgr::getInstance().getSvrTime());
    if (actor) actor->openBox();
    SaveMgr::getInstance().saveVuviduLoacal();
}

} // namespace vn

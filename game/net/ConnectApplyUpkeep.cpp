// Success steps of account upkeep: logout, reset, data codes, tutorial end, rubies credited on the
// server, video rewards.
#include <memory>

#include "Game.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/Saturate.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "ui/MsgCatalogue.h"
#include "ui/PopContest.h"
#include "ui/PopContestShop.h"
#include "ui/PopDataCode.h"
#include "ui/PopSetup.h"

namespace vn {

namespace {

template <class T>
T* popupOf(Game* game, const char* key) {
    return game ? dynamic_cast<T*>(game->getCustomPopup(key)) : nullptr;
}

// A reply member as a whole number; none when it is missing or not a number.
std::optional<int64_t> wholeOf(const eng::Json& result, const char* key) {
    const eng::Json* v = eng::member(result, key);
    if (!v || v->is_null()) return std::nullopt;
    const auto n = eng::numberOf(*v);
    if (!n) return std::nullopt;
    return eng::toInt(*v);
}

int num(const eng::Json& row, const char* key) { return sat32(eng::getInt(row, key)); }

// A tutorial animal as the server made it: no feedings, no rest, its gold timer from now.
VuviduMgr::Vuvidu tutorialAnimal(const eng::Json& row, int64_t now) {
    auto v = std::make_shared<VuviduData>(num(row, "idx"), std::nullopt, num(row, "item_idx"), num(row, "skin"),
                                          num(row, "lv"), 0, num(row, "p_num"), num(row, "e_num"), num(row, "s_num"),
                                          0, 0, eng::getInt(row, "regtime"));
    v->setGoldT(now);
    return v;
}

// The room actor the box video was offered for, while it is still one of the room's.
VuviduAni* liveActor(const std::any& context) {
    VuviduAni* actor = nullptr;
    if (const auto* a = std::any_cast<VuviduAni*>(&context)) actor = *a;
    else if (const auto* box = std::any_cast<BoxVideoData>(&context)) {
        if (const auto* b = std::any_cast<VuviduAni*>(&box->actor)) actor = *b;
    }
    if (!actor) return nullptr;
    for (VuviduAni* a : VuviduMgr::getInstance().getMyVuviduAni())
        if (a == actor) return actor;
    return nullptr;
}

} // namespace

void ConnectMgr::applyLogout(ConnReply&) {
    if (auto* setup = popupOf<PopSetup>(game_, "setup")) {
        setup->afterLogout();
        return;
    }
    // No settings popup to do it (a headless client): the account is gone all the same.
    account().resetAllLocal();
    account().resetCustnoLocal();
}

void ConnectMgr::applyReset(ConnReply&) {
    if (auto* setup = popupOf<PopSetup>(game_, "setup")) {
        setup->afterReset();
        return;
    }
    account().resetAllLocal();
    account().resetCustnoLocal();
}

void ConnectMgr::applyDataCode(ConnReply& r) {
    const std::string code = eng::getText(r.result, "data_code");
    if (code.empty()) {
        // Nothing to show; the account stays as it is.
        view().showMsg("network_err_continue");
        return;
    }
    if (auto* pop = popupOf<PopDataCode>(game_, "data_code")) pop->init(PopDataCode::GET_CODE, code);
}

void ConnectMgr::applyEndTutorial(ConnReply& r, bool declined) {
    const eng::Json* item = eng::member(r.result, "item");
    const eng::Json* first = eng::member(r.result, "vuvidu");
    const eng::Json* second = eng::member(r.result, "vuvidu2");
    // Half a starting set would leave the player without animals; keep what is there.
    if (!item || !item->is_object() || !first || !first->is_object() || !second || !second->is_object()) return;

    // The item first: an animal takes its item's code from the registry when it is made.
    ItemMgr& items = ItemMgr::getInstance();
    items.removeAllItemData();
    items.inputItemData(*item);
    VuviduMgr& animals = VuviduMgr::getInstance();
    animals.resetMyVuviduData();
    const int64_t now = BoardMgr::getInstance().getSvrTime();
    animals.inputMyVuviduData(tutorialAnimal(*first, now));
    animals.inputMyVuviduData(tutorialAnimal(*second, now));
    if (!declined) return;

    RoomMgr::getInstance().initGame();
    DataMgr::getInstance().setPowerup(1);
    if (room_) room_->updateVuviduNum();
    SaveMgr& save = SaveMgr::getInstance();
    save.saveUserdataLocal();
    save.saveUserUpgrageLoacal();
    save.saveVuviduLoacal();
}

void ConnectMgr::applyUpRuby(ConnReply& r) {
    if (const auto credited = wholeOf(r.result, "upruby"); credited && *credited > 0)
        OfferwallMgr::getInstance().makeRuby(*credited);
    // Without a number for `ruby` the balance stays as it is.
    if (const auto ruby = wholeOf(r.result, "ruby")) DataMgr::getInstance().setUserRuby(*ruby, true);
}

// Acted on only when the server granted it and named what it granted: a refused reward opens no
// box, doubles no contest and ends no rest.
void ConnectMgr::applyVideoAdReward(ConnReply& r) {
    if (!r.ok()) return;
    const eng::Json& res = r.result;
    const std::string type = eng::getText(res, "call_type");
    if (type == "rand_ruby") {
        const auto reward = wholeOf(res, "reward");
        const auto ruby = wholeOf(res, "ruby");
        if (!reward || !ruby) return;
        view().showMsg("ad_reward", *reward);
        DataMgr::getInstance().setUserRuby(*ruby, true);
        AdMgr::getInstance().saveVideoDelay();
    } else if (type == "rand_power") {
        const auto reward = wholeOf(res, "reward");
        const auto powerup = wholeOf(res, "powerup");
        if (!reward || !powerup) return;
        view().showMsg("ad_reward_powerup", *reward);
        DataMgr::getInstance().setPowerup(sat32(*powerup));
        if (auto* entry = popupOf<PopContest>(game_, "contest")) entry->updatePowerup();
        if (auto* shop = popupOf<PopContestShop>(game_, "contestShop")) shop->updateTimer();
    } else if (type == "contest") {
        const auto reward = wholeOf(res, "reward");
        if (!reward) return;
        if (auto* entry = popupOf<PopContest>(game_, "contest")) entry->actRemoveLimitContest(*reward);
    } else if (type == "open_box") {
        VuviduAni* actor = liveActor(r.context);
        std::shared_ptr<VuviduData> record;
        if (const auto idx = wholeOf(res, "idx")) {
            for (const auto& v : VuviduMgr::getInstance().getMyVuviduData())
                if (v->idx() == *idx) record = v;
            // The server opened another animal's box than the actor shows: the actor stays shut.
            if (actor && actor->getVuviduData() != record) actor = nullptr;
        } else if (actor) {
            record = actor->getVuviduData();
        }
        if (!record) return;
        record->setLv(1);
        record->setGoldT(BoardMgr::getInstance().getSvrTime());
        if (actor) actor->openBox();
        SaveMgr::getInstance().saveVuviduLoacal();
    } else if (type == "double") {
        if (const auto* start = std::any_cast<StartCallback>(&r.context); start && *start) (*start)(2);
        else if (const auto* plain = std::any_cast<std::function<void(int)>>(&r.context); plain && *plain) (*plain)(2);
    }
}

} // namespace vn

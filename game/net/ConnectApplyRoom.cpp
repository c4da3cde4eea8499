// Success steps of the room's requests: check-in, animals, shop, feed and items. "Shown" figures
// count to their new value on the top bar; "saved" ones rewrite the purse file.
#include <algorithm>
#include <memory>
#include <vector>

#include "Game.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/Saturate.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ani/VuviduAni.h"
#include "screens/InGame.h"
#include "ui/PopAttend.h"
#include "ui/PopDrawItem.h"
#include "ui/PopEvol.h"
#include "ui/PopNewInfo.h"
#include "ui/PopUpgrade.h"
#include "ui/PopVuviduInfo.h"

namespace vn {

namespace {

// Reply numbers are 64-bit. They pass through sat32 because a bare cast to int would drop the high
// bits of a large value.
int num(const eng::Json& res, const char* key) { return sat32(eng::getInt(res, key)); }

// Takes a JSON true or exactly the text "true". A missing field, the number 1 and "TRUE" all count
// as false.
bool isTrueText(const eng::Json& res, const char* key) {
    const eng::Json* v = eng::member(res, key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    return v->is_string() && v->get<std::string>() == "true";
}

// Gives null without a host, without such a popup, or when the popup under the key is not a T, so
// each caller's test covers all three cases.
template <class T>
T* popup(Game* game, const char* key) {
    return game ? dynamic_cast<T*>(game->getCustomPopup(key)) : nullptr;
}

// Whole names are compared, so every other type, the empty one included, takes the gold branch in
// applyDrawItem.
bool isRubyDraw(const std::string& type) { return type == "ruby1_1" || type == "ruby1_5"; }

// rfind with position 0 tests the prefix only: "gold2_5" picks the gold2 reveal and "ruby1_1" the
// ruby1 one. Any other or missing type falls through to gold1.
const std::string& revealKey(const std::string& type) {
    if (type.rfind("gold2", 0) == 0) return PopNewInfo::NEW_ITEM_GOLD2;
    if (type.rfind("ruby1", 0) == 0) return PopNewInfo::NEW_ITEM_RUBY1;
    return PopNewInfo::NEW_ITEM_GOLD1;
}

// Granted and refused draws both run this. The reply's counts are totals that replace the stored
// ones, not amounts to add.
void setFreeDraws(const eng::Json& res) {
    DataMgr& d = DataMgr::getInstance();
    d.setFree_draw_g1(num(res, "free_draw_g1"));
    d.setFree_draw_g2(num(res, "free_draw_g2"));
    d.setFree_draw_r1(num(res, "free_draw_r1"));
}

} // namespace

// Also for "E1003" (checked in already): the popup then shows no rubies for today, while the
// state fields are applied all the same.
void ConnectMgr::applyAttend(ConnReply& r, bool checkedInToday) {
    const eng::Json& res = r.result;
    // The popup is optional. When it is not registered, everything below is still applied.
    if (auto* pop = popup<PopAttend>(game_, "attend"))
        pop->init(eng::getInt(res, "app_attend_cnt"), checkedInToday ? 0 : eng::getInt(res, "attend_ruby"),
                  isTrueText(res, "evt_flag"), checkedInToday ? 0 : eng::getInt(res, "premium_ruby"));
    DataMgr& d = DataMgr::getInstance();
    applyRuby(res);
    d.setPowerup(num(res, "powerup"));
    // The ruby lottery's free draws are not the check-in's.
    d.setFree_draw_g1(num(res, "user_free_g1"));
    d.setFree_draw_g2(num(res, "user_free_g2"));
    // Gold and feed come as amounts to add, while power-ups and free draws above come as totals.
    // Running this step twice for one reply would therefore credit the gold and feed twice.
    d.incUserGold(eng::getInt(res, "user_upgold"), true, true);
    d.incUserFeed(eng::getInt(res, "user_upfeed"), true);
    if (room_) room_->updateFreeDraw();
}

void ConnectMgr::applyBuyVuvidu(ConnReply& r) {
    const eng::Json* row = eng::member(r.result, "vuvidu");
    const eng::Json v = row && row->is_object() ? *row : eng::Json::object();
    auto data = std::make_shared<VuviduData>(num(v, "idx"), std::nullopt, num(v, "item_idx"), num(v, "skin"),
                                             num(v, "lv"), 0, num(v, "p_num"), num(v, "e_num"), num(v, "s_num"),
                                             BoardMgr::getInstance().getSvrTime(), eng::getInt(v, "condt"),
                                             eng::getInt(v, "regtime"));
    // The registry and the room are handed the same shared record, not two copies. openBox's
    // handler relies on such sharing when it changes the level through the actor.
    VuviduMgr::getInstance().inputMyVuviduData(data);
    // Small form: a level-0 animal shows as its adoption box.
    RoomMgr::getInstance().makeVuvidu(true, data);
    SaveMgr::getInstance().saveVuviduLoacal();
    // The purse file keeps the old gold until its next write.
    DataMgr::getInstance().incUserGold(-eng::getInt(r.result, "price"), true, false);
    if (room_) room_->updateVuviduNum();
}

// Opens a box that was paid for with rubies. The actor travels in the request's context as a bare
// pointer, so it may have gone by the time the reply arrives. The save and the ruby balance do not
// depend on it.
void ConnectMgr::applyOpenBoxRuby(ConnReply& r) {
    VuviduAni* actor = nullptr;
    // The pointer form of any_cast yields null for an empty or differently typed context instead
    // of throwing, which leaves actor null and skips only the box step.
    if (VuviduAni* const* a = std::any_cast<VuviduAni*>(&r.context)) actor = *a;
    // Only an actor still in the room: one the room let go meanwhile is not touched.
    const auto& live = VuviduMgr::getInstance().getMyVuviduAni();
    // The search compares pointer values and does not follow the pointer, so it has to come before
    // any call on actor.
    if (actor && std::find(live.begin(), live.end(), actor) != live.end()) {
        if (const auto& data = actor->getVuviduData()) {
            // Level 0 is the boxed state, so level 1 takes the animal out of it. The record is
            // changed before openBox runs and before the save below.
            data->setLv(1);
            data->setGoldT(BoardMgr::getInstance().getSvrTime());
        }
        actor->openBox();
    }
    // Drops the bare pointer as soon as it has served, so nothing later in the reply's life can
    // reach the actor through it.
    r.context.reset();
    SaveMgr::getInstance().saveVuviduLoacal();
    applyRuby(r.result);
}

void ConnectMgr::applySellVuvidu(ConnReply& r) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    // The shared_ptr in the context keeps the record alive while actSellVuvidu works on the raw
    // pointer, even if the registry gives up its own reference on the way. An empty or null
    // context skips the removal, and the gold is still credited.
    if (const auto* record = std::any_cast<std::shared_ptr<VuviduData>>(&r.context); record && *record)
        VuviduMgr::getInstance().actSellVuvidu(record->get());
    DataMgr::getInstance().incUserGold(eng::getInt(r.result, "sellgold"), true, false);
    if (room_) room_->updateVuviduNum();
}

void ConnectMgr::applyEvolVuvidu(ConnReply& r) {
    const eng::Json& res = r.result;
    // The new stats are the server's figures, taken from the reply and not computed here.
    VuviduMgr::getInstance().actEvolVuvidu(num(res, "targetIdx"), num(res, "addIdx"), num(res, "p_num"),
                                           num(res, "e_num"), num(res, "s_num"));
    SaveMgr::getInstance().saveVuviduLoacal();
    // The reply gives the price as a positive number, so a price of 500 is booked as -500.
    DataMgr::getInstance().incUserGold(-eng::getInt(res, "price"), true, false);
    if (room_) room_->updateVuviduNum();
    PopEvol* pop = nullptr;
    // any_cast matches the exact stored type and does not convert a derived pointer to its base.
    // Both ways a caller may have stored the popup are tried, and the second needs the
    // dynamic_cast.
    if (auto* const* p = std::any_cast<PopEvol*>(&r.context)) pop = *p;
    else if (auto* const* b = std::any_cast<PopBase*>(&r.context)) pop = dynamic_cast<PopEvol*>(*b);
    // The popup goes on last, when the registry, the gold and the room's count already hold the
    // new state.
    if (pop) pop->afterAni();
    r.context.reset();
}

// An unknown pack type adds nothing; the rubies are set all the same.
void ConnectMgr::applyChargeFeedGold(ConnReply& r) {
    const eng::Json& res = r.result;
    const std::string type = eng::getText(res, "charge_type");
    const int64_t amount = eng::getInt(res, "charge_amount");
    DataMgr& d = DataMgr::getInstance();
    // Only the two known packs add anything. The amount is an increase, whereas the rubies below
    // are a new balance.
    if (type == "feed") d.incUserFeed(amount, true);
    else if (type == "gold") d.incUserGold(amount, true, true);
    applyRuby(res);
    if (room_) room_->updateStageFeed();
}

// The reply's draw type decides both what is charged and which reveal opens.
void ConnectMgr::applyDrawItem(ConnReply& r) {
    const eng::Json& res = r.result;
    setFreeDraws(res);
    // updateBtn takes no arguments, so the free-draw counts have to be stored before it is called.
    if (auto* pop = popup<PopDrawItem>(game_, "draw")) pop->updateBtn();
    const std::string type = eng::getText(res, "draw_type");
    // A ruby draw takes over the balance sent by the server, while a gold draw subtracts the price
    // from the local figure. Only one of the two runs for a reply.
    if (isRubyDraw(type)) applyRuby(res);
    else DataMgr::getInstance().incUserGold(-eng::getInt(res, "price"), true, true);
    std::vector<std::shared_ptr<ItemData>> got;
    // Each row is entered in the item registry first, and the reveal then gets the records the
    // registry returned. Without a list the reveal opens with an empty vector.
    if (const eng::Json* list = eng::member(res, "item_list"); list && list->is_array())
        for (const auto& row : *list) got.push_back(ItemMgr::getInstance().inputItemData(row));
    if (game_) game_->showCustomPopup(revealKey(type), got);
    if (room_) room_->updateMyNewMark();
}

// Nothing is charged or added. The counts and rubies the server sent replace the local ones, and
// the buttons are redrawn from them.
void ConnectMgr::applyDrawRefused(ConnReply& r) {
    setFreeDraws(r.result);
    applyRuby(r.result);
    if (auto* pop = popup<PopDrawItem>(game_, "draw")) pop->updateBtn();
}

void ConnectMgr::applySaveVuviduItem(ConnReply&) {
    if (auto* pop = popup<PopVuviduInfo>(game_, "my")) pop->setNowItem();
}

void ConnectMgr::applySellItem(ConnReply& r) {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_BUY);
    DataMgr::getInstance().incUserGold(eng::getInt(r.result, "sellgold"), true, true);
    if (auto* pop = popup<PopVuviduInfo>(game_, "my")) pop->afterSellItem(num(r.result, "item_idx"));
}

// For "TRUE" and for "E5001" (at the maximum already).
void ConnectMgr::applyExtendSlot(ConnReply& r) {
    // Stored before the popup is told, since afterUpgradeSlot is handed no level. The level is the
    // reply's total, so applying it again for a slot already at the maximum does no harm.
    applyRuby(r.result);
    DataMgr::getInstance().setSlotLv(num(r.result, "slot_lv"));
    if (auto* pop = popup<PopVuviduInfo>(game_, "my")) pop->afterUpgradeSlot();
}

void ConnectMgr::applyUpgradeItem(ConnReply& r) {
    const eng::Json& res = r.result;
    DataMgr::getInstance().incUserGold(-eng::getInt(res, "price"), true, true);
    std::vector<int> mats;
    // Each index is narrowed on its own. A missing or non-array list leaves mats empty, and the
    // popup is still updated.
    if (const eng::Json* list = eng::member(res, "mat_idx_arr"); list && list->is_array())
        for (const auto& m : *list) mats.push_back(sat32(eng::toInt(m)));
    if (auto* pop = popup<PopUpgrade>(game_, "upgrade"))
        pop->afterUpgradeItem(num(res, "item_idx"), num(res, "lv"), num(res, "exp"), num(res, "p_num"),
                              num(res, "e_num"), num(res, "s_num"), mats);
    if (room_) room_->updateMyNewMark();
}

} // namespace vn

/*
 * Holds the owned and helper records and, separately, the room actors that show owned animals; an
 * actor is matched to its record by pointer, not by idx. Records come from server rows overlaid
 * with locally kept values, and feeding, evolution and sale then change a record together with its
 * actor. The room layer owns the actors, so a lifetime ref is kept beside each raw pointer and
 * callers reach the actors through live(), which drops dead ones first. The room view passed to
 * init drives the status panel; while it is null the panel steps are skipped.
 */
#include "gameManager/VuviduMgr.h"

#include <algorithm>

#include "GameContext.h"
#include "Main.h"
#include "common/WireVocab.h"
#include "custom/InGameConst.h"
#include "engine/anim/Tweens.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemData.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/RoomMgr.h"
#include "util/Saturate.h"
#include "gameManager/SaveMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ani/VuviduAni.h"
#include "events/MsgPort.h"
#include "gameManager/RoomView.h"
#include "util/StoredTime.h"

namespace vn {

VuviduMgr& VuviduMgr::getInstance() { return GameContext::current().get<VuviduMgr>(); }

namespace {
int num(const eng::Json& row, const char* key) { return sat32(eng::getInt(row, key)); }
} // namespace

// The room screen given to init, or the one the local store was given.
bool VuviduMgr::tutorialRuns() const { return room_ ? room_->tutorialRuns() : SaveMgr::getInstance().tutorialRuns(); }

void VuviduMgr::initMyVuviduData(const eng::Json& rows) {
    mine_.clear();
    if (rows.is_array())
        for (const auto& r : rows)
            mine_.push_back(std::make_shared<VuviduData>(num(r, "idx"), std::nullopt, num(r, "item_idx"),
                                                         num(r, "skin"), num(r, "lv"), 0, num(r, "p_num"),
                                                         num(r, "e_num"), num(r, "s_num"), 0,
                                                         eng::getInt(r, "condt"), eng::getInt(r, "regtime")));
    // The rows carry no feeding progress or collection time, so the records are built with 0 for
    // both and the local entries are laid over them by idx. The -1 default keeps an entry without
    // an idx from matching an animal whose idx is 0.
    const eng::Json local = SaveMgr::getInstance().loadVuviduLocal();
    for (auto& v : mine_)
        for (const auto& o : local)
            if (eng::getInt(o, "idx", -1) == v->idx()) {
                v->setExp(num(o, "exp"));
                // A time no clock reaches counts as never collected.
                const int64_t goldT = eng::getInt(o, "goldT");
                v->setGoldT(plausibleStoredTime(goldT) ? goldT : 0);
                // The first entry with a matching idx wins; later duplicates are ignored.
                break;
            }
    // Must follow the merge: a goldT of 0 here means either no local entry or a rejected time, and
    // both start counting from now.
    const int64_t now = BoardMgr::getInstance().getSvrTime();
    for (auto& v : mine_)
        if (v->goldT() == 0) v->setGoldT(now);
}

// Base stats are left at 0 because for another species getTotalStatus returns the totals passed as
// the last three arguments. Rows that are not an array leave the list empty.
void VuviduMgr::initHelperVuviduData(const eng::Json& rows) {
    helpers_.clear();
    if (!rows.is_array()) return;
    for (const auto& r : rows)
        helpers_.push_back(std::make_shared<VuviduData>(
            num(r, "idx"), eng::getText(r, "fcode"), 0, 0, num(r, "lv"), 0, 0, 0, 0, 0, eng::getInt(r, "condt"), 0,
            num(r, "itemcode"), num(r, "t_p_num"), num(r, "t_e_num"), num(r, "t_s_num")));
}

int VuviduMgr::getMyVuviduMaxNum() const { return sat32(wire::rule::roomCapacity(DataMgr::getInstance().getRoomLv())); }

void VuviduMgr::inputMyVuviduData(Vuvidu data) {
    if (data) mine_.push_back(std::move(data));
}

std::vector<VuviduMgr::Vuvidu> VuviduMgr::getInfoVuviduList() const {
    std::vector<Vuvidu> out;
    std::copy_if(mine_.begin(), mine_.end(), std::back_inserter(out), [](const Vuvidu& v) { return v->lv() > 0; });
    return out;
}

std::vector<VuviduMgr::Vuvidu> VuviduMgr::getContestVuviduList() const {
    std::vector<Vuvidu> out;
    std::copy_if(mine_.begin(), mine_.end(), std::back_inserter(out), [](const Vuvidu& v) { return wire::rule::ownEntersContest(v->lv()); });
    return out;
}

eng::Json VuviduMgr::getLocalSaveArray() const {
    eng::Json out = eng::Json::array();
    for (const auto& v : mine_) out.push_back({{"idx", v->idx()}, {"exp", v->exp()}, {"goldT", v->goldT()}});
    return out;
}

void VuviduMgr::setVuviduStatusForIdx(int idx, int p, int e, int s) {
    for (auto& v : mine_)
        if (v->idx() == idx) {
            v->setP_num(p);
            v->setE_num(e);
            v->setS_num(s);
        }
    if (room_) room_->updateRoomStatus();
}

VuviduMgr::Vuvidu VuviduMgr::chkSameItem(const ItemData* item) const {
    if (!item) return nullptr;
    for (const auto& v : mine_)
        if (v->item_idx() == item->idx()) return v;
    return nullptr;
}

int VuviduMgr::getAvgLv() const {
    if (mine_.empty()) return 0;
    int64_t sum = 0;
    for (const auto& v : mine_) sum = satAdd(sum, v->lv());
    const auto n = static_cast<int64_t>(mine_.size());
    // Floor, also for a negative sum from bad data.
    return sat32(sum >= 0 ? sum / n : -((-sum + n - 1) / n));
}

int VuviduMgr::getStarForLevel(int lv) { return InGameConst::starForLevel(lv); }

int64_t VuviduMgr::getLvFeedNum(int lv) { return InGameConst::feedCost(lv); }

std::array<int, 3> VuviduMgr::getVuviduLvupStatus(int lv) {
    if (lv >= InGameConst::VUVIDU_MAX_LEVEL) return {0, 0, 0};
    // The gain is looked up by the star of the level being reached, not the current one, so a step
    // into a new star already uses that star's figures.
    const int s = getStarForLevel(lv + 1);
    const auto& t = InGameConst::VUVIDU_STATUS_VALUE;
    return {InGameConst::at(t, 0, s), InGameConst::at(t, 1, s), InGameConst::at(t, 2, s)};
}

bool VuviduMgr::isEvolVuviduData(const VuviduData* data) {
    if (!data) return false;
    const int lv = data->lv();
    return lv > 0 && lv < InGameConst::VUVIDU_MAX_LEVEL && lv % 10 == 0;
}

bool VuviduMgr::isEvolVuviduAni(const VuviduAni* actor) {
    return actor && isEvolVuviduData(actor->getVuviduData().get());
}

int64_t VuviduMgr::getLvEvolPrice(int lv) {
    return InGameConst::at(InGameConst::VUVIDU_EVOL_PRICE, getStarForLevel(lv));
}

// Candidates are told apart from the animal itself by pointer, so data must be the registry's own
// record; a copy of it would let the animal be offered as its own partner.
std::optional<std::vector<VuviduMgr::Vuvidu>> VuviduMgr::chkEvolMatVuvidu(const VuviduData* data) const {
    if (!data) return std::nullopt;
    std::vector<Vuvidu> out;
    for (const auto& v : mine_)
        if (v.get() != data && v->lv() == data->lv()) out.push_back(v);
    if (out.empty()) return std::nullopt;
    return out;
}

void VuviduMgr::actEvolVuvidu(int target, int partner, int p, int e, int s) {
    RoomMgr& room = RoomMgr::getInstance();
    // The loop runs over a copy because the partner is erased from mine_ on the way. The copy also
    // keeps both records alive until the end.
    const std::vector<Vuvidu> walk = mine_;
    for (const auto& v : walk) {
        if (v->idx() == target) {
            if (VuviduAni* a = getVuviduAniAsData(v.get())) {
                // A running maker animation is ended while the actor still exists, since its type
                // is read from the actor.
                if (a->getMakerFlag()) room.endMakerAni(a->getMakerType());
                // When the room does not take the removal on, the actor is unregistered and
                // destroyed here.
                if (!room.removeVuvidu(a)) removeMyVuviduAni(a, true);
            }
            v->setLv(sat32(satAdd(v->lv(), 1)));
            v->setP_num(p);
            v->setE_num(e);
            v->setS_num(s);
            // Made only after the level and stats are set, so the new actor starts from the
            // evolved record.
            room.makeVuvidu(false, v);
        } else if (v->idx() == partner) {
            if (VuviduAni* a = getVuviduAniAsData(v.get())) {
                if (a->getMakerFlag()) room.endMakerAni(a->getMakerType());
                if (!room.removeVuvidu(a)) removeMyVuviduAni(a, true);
            }
            std::erase(mine_, v);
        }
    }
}

int64_t VuviduMgr::getBuyVuviduPrice() const {
    // When the rule gives no price for the current number of animals, the last price of the table
    // applies.
    return wire::rule::adoptionPrice(getMyVuviduNum()).value_or(InGameConst::VUVIDU_BUY_PRICE.back());
}

std::string VuviduMgr::buyVuviduKey() const {
    if (getMyVuviduNum() < getMyVuviduMaxNum()) return "buy_vuvidu_now";
    // Capacity follows the room level, so a full room below the top upgrade is pointed to the
    // shop, and one at the top gets the plain "full" message.
    if (DataMgr::getInstance().getRoomLv() < InGameConst::ROOM_MAX_BG_UPGRADE) return "buy_vuvidu_max_shop";
    return "buy_vuvidu_max";
}

void VuviduMgr::chkBuyVuvidu() {
    const std::string key = buyVuviduKey();
    if (key == "buy_vuvidu_now") msgPort().showMsg(key, getBuyVuviduPrice());
    else msgPort().showMsg(key);
}

// Level 12 sells for 1200.
int64_t VuviduMgr::getSellVuviduPrice(int lv) { return satMul(lv, 100); }

void VuviduMgr::chkSellVuvidu() {
    // Called for its side effect: it clears selected_ if that actor has been destroyed, so the
    // pointer can be used below.
    live();
    if (selected_) msgPort().showMsg("sell_vuvidu", selected_->getVuviduData());
    else msgPort().showMsg("select_vuvidu");
}

void VuviduMgr::actSellVuvidu(const VuviduData* data) {
    if (!data) return;
    VuviduAni* a = getVuviduAniAsData(data);
    // Erasing may drop the last reference to the record, so data must not be read after this. That
    // is why the actor is looked up first.
    std::erase_if(mine_, [&](const Vuvidu& v) { return v.get() == data; });
    if (!a) return;
    // The actor is unregistered but not destroyed, because the room still needs it for the sale
    // animation.
    removeMyVuviduAni(a, false);
    RoomMgr::getInstance().actSellAni(a);
}

namespace {
std::array<double, 3> positionFor(const std::string& fcode, const std::array<double, 3>& own, bool thumb) {
    if (fcode.empty() || fcode == Main::VUVIDU_ID) return own;
    if (const ResourceData* r = ResourceMgr::getInstance().findData(fcode))
        if (const auto p = ResourceData::position(thumb ? r->thumb_eqp_pos() : r->eqp_pos())) return *p;
    // A species missing from the content list wears the item where this title's own does.
    return own;
}
} // namespace

std::array<double, 3> VuviduMgr::getEqpPos(const std::string& fcode) {
    return positionFor(fcode, InGameConst::VUVIDU_EQP_POS, false);
}

std::array<double, 3> VuviduMgr::getThumbEqpPos(const std::string& fcode) {
    return positionFor(fcode, InGameConst::THUMB_EQP_POS, true);
}

std::array<double, 3> VuviduMgr::getThumbMiniEqpPos(const std::string& fcode) {
    return positionFor(fcode, InGameConst::THUMB_MINI_EQP_POS, true);
}

// --- actors

VuviduAni* VuviduMgr::makeMyVuviduAni(bool mini, Vuvidu data) {
    auto actor = std::make_unique<VuviduAni>(room_, mini, std::move(data));
    // The skin is applied before the actor joins the layer. After addChild the layer owns it and
    // only the raw pointer stays here.
    actor->changeVuviduSkin();
    VuviduAni* raw = RoomMgr::getInstance().roomLayer()->addChild(std::move(actor));
    // Pointer and lifetime ref are pushed as a pair; live() and forget() rely on equal indices in
    // both lists.
    actors_.push_back(raw);
    actorRefs_.push_back(raw->lifetimeRef());
    return raw;
}

VuviduAni* VuviduMgr::getVuviduAniAsData(const VuviduData* data) const {
    if (!data) return nullptr;
    for (VuviduAni* a : live())
        if (a->getVuviduData().get() == data) return a;
    return nullptr;
}

void VuviduMgr::removeMyVuviduAni(VuviduAni* actor, bool destroy) {
    if (!actor) return;
    forget(actor);
    if (selected_ == actor) {
        // Cleared before the panel is refreshed, so code that asks for the selection during the
        // refresh finds none.
        selected_ = nullptr;
        actor->setSelectAni(false);
        showUnselected();
    }
    if (destroy) actor->destroy();
}

const std::vector<VuviduAni*>& VuviduMgr::live() const {
    // Walking backwards lets an entry be erased without shifting those still to be visited. A dead
    // actor is only compared by address, never dereferenced. The result refers to the list itself,
    // so a caller that destroys actors while looping needs a copy, as resetMyVuviduAni takes.
    for (size_t i = actors_.size(); i-- > 0;)
        if (!actorRefs_[i].alive()) {
            if (selected_ == actors_[i]) selected_ = nullptr;
            actors_.erase(actors_.begin() + static_cast<std::ptrdiff_t>(i));
            actorRefs_.erase(actorRefs_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    return actors_;
}

void VuviduMgr::forget(VuviduAni* actor) {
    for (size_t i = actors_.size(); i-- > 0;)
        if (actors_[i] == actor) {
            actors_.erase(actors_.begin() + static_cast<std::ptrdiff_t>(i));
            actorRefs_.erase(actorRefs_.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

void VuviduMgr::resetMyVuviduAni() {
    selected_ = nullptr;
    // The actors are copied and both lists emptied before the first destroy, so a call back into
    // the registry during destruction meets no half-destroyed entries.
    const std::vector<VuviduAni*> all = live();
    actors_.clear();
    actorRefs_.clear();
    for (VuviduAni* a : all) a->destroy();
}

void VuviduMgr::selectMyVuvidu(VuviduAni* actor) {
    // Drops a destroyed selection first; otherwise the comparison and the deselect calls below
    // could use a stale pointer.
    live();
    if (actor == selected_) return;
    // The old actor is deselected and let go before the new one is marked, so at most one shows as
    // selected. A null actor ends in the panel's unselected mode.
    if (selected_) {
        selected_->setSelectAni(false);
        selected_->dropVuvidu();
    }
    selected_ = actor;
    if (!actor) {
        showUnselected();
        return;
    }
    actor->setSelectAni(true);
    if (!room_) return;
    room_->setStatusMode(RoomMgr::VUVIDU_MODE);
    room_->updateRoomStatus();
}

void VuviduMgr::showUnselected() {
    if (!room_) return;
    room_->setStatusMode(room_->getLowMenuLeft() ? RoomMgr::ROOM_MODE : RoomMgr::FEED_MODE);
    room_->updateRoomStatus();
}

void VuviduMgr::showMyVuviduLevel(bool show) {
    for (VuviduAni* a : live()) a->showLevelUi(show);
}

void VuviduMgr::updateMyVuviduLevel() {
    for (VuviduAni* a : live()) a->updateLevelUI(false);
}

void VuviduMgr::chkInitAct() {
    for (VuviduAni* a : live()) a->chkInitAct();
}

// Does not stop at the first hit: overlapping animals are all cleaned by one touch. Animals in a
// maker are skipped.
bool VuviduMgr::chkHitClean(eng::Point p) {
    bool hit = false;
    for (VuviduAni* a : live())
        if (!a->getMakerFlag() && a->chkHit(p)) {
            a->cleanAct();
            hit = true;
        }
    return hit;
}

bool VuviduMgr::chkHitNeedObj(eng::Point p, int kind) {
    // Unlike cleaning, the object goes to one animal only. An animal that is hit but does not
    // accept this kind lets the search go on to the next.
    for (VuviduAni* a : live())
        if (!a->getMakerFlag() && a->chkHit(p) && a->dropNeedObjAct(kind)) return true;
    return false;
}

bool VuviduMgr::eatFeed(VuviduAni* actor) {
    if (!actor) return false;
    const Vuvidu data = actor->getVuviduData();
    // A closed box opens only by its timer or for rubies, never by a feeding.
    if (!data || data->lv() <= 0 || data->lv() >= InGameConst::VUVIDU_MAX_LEVEL || isEvolVuviduData(data.get()))
        return false;
    // exp counts feedings within the level. The feeding that reaches FEED_MAX_EAT sets it back to
    // 0 and raises the level by one; the checks above keep the level below the top, so the step
    // cannot pass it.
    data->setExp(data->exp() + 1);
    // The delayed calls capture a raw actor pointer, and the actor may be destroyed within the 0.2
    // seconds, so they are tied to its lifetime by this ref.
    const eng::LifetimeRef alive = actor->lifetimeRef();
    if (data->exp() >= InGameConst::FEED_MAX_EAT) {
        data->setExp(0);
        data->setLv(data->lv() + 1);
        // A new level goes to the server, except during the tutorial, when it changes only in
        // memory here.
        if (!tutorialRuns()) ConnectMgr::getInstance().saveOneVuvidu(data.get());
        eng::Tweens::delayedCall(0.2, [actor] {
            actor->updateLevelUI(true, true);
            actor->eatAni(true);
        }, alive);
        if (actor == selected_ && room_) {
            room_->setStatusMode(RoomMgr::VUVIDU_MODE);
            room_->updateRoomStatus();
        }
    } else {
        // A feeding without a level-up sends nothing to the server; the progress is kept in the
        // local files, from which initMyVuviduData restores exp.
        SaveMgr::getInstance().saveUserdataLocal();
        SaveMgr::getInstance().saveVuviduLoacal();
        eng::Tweens::delayedCall(0.2, [actor] {
            actor->updateLevelUI(true, false);
            actor->eatAni(false);
        }, alive);
    }
    return true;
}

void VuviduMgr::startFever() {
    for (VuviduAni* a : live()) a->startFever();
}

void VuviduMgr::endFever() {
    for (VuviduAni* a : live()) a->endFever();
}

} // namespace vn

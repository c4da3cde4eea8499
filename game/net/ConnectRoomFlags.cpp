// Check-in, animal, shop, feed and item requests.
#include "custom/GameIdentity.h"
#include "util/RunSettings.h"
#include "custom/InGameConst.h"
#include "util/Saturate.h"
#include "net/ConnectMgr.h"

namespace vn {

namespace code = wire::code;
namespace flag = wire::flag;

namespace {

// Narrows reply numbers with sat32 for the int fields of the reply structs. Amounts such as price
// and sellgold call eng::getInt directly and stay 64 bits wide.
int num(const eng::Json& res, const char* key) { return sat32(eng::getInt(res, key)); }

} // namespace

// flat supplies the flag, custno and fcode. No purse goes along here, unlike the buying and
// selling requests below.
void ConnectMgr::connAttend(bool premium, const std::string& rewardApp) {
    ConnRequest req = flat(flag::kAttend);
    req.body["premium_flag"] = premium;
    req.body["gcode"] = GameIdentity::GAME_ID;
    req.body["adid"] = RunSettings::current().adId;
    req.body["reward_app"] = rewardApp;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onAttend(r); };
    send(std::move(req));
}

// Two codes reach the same step, told apart by the second argument of AttendReply::from: false for
// a fresh check-in, true for a repeated one. With other codes the indicator just comes down.
void ConnectMgr::onAttend(ConnReply& r) {
    // Checked in already: the popup then shows no rubies for today, while the state fields are
    // applied all the same.
    if (r.ok() || r.errcode == code::kAlreadyCheckedIn)
        replies().applyAttend(AttendReply::from(r.result, r.errcode == code::kAlreadyCheckedIn));
    hide();
}

void ConnectMgr::buyVuvidu(int64_t price) {
    ConnRequest req = flat(flag::kBuyVuvidu);
    req.body["price"] = price;
    // The purse goes into the body while the request is built, so it shows the player state at
    // this call and not at the time of the reply.
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onBuyVuvidu(r); };
    send(std::move(req));
}

void ConnectMgr::onBuyVuvidu(ConnReply& r) {
    // Tested before all other codes, and the early return skips both the success step and the
    // hide() below; rejectAccount has the reply from here on. The other handlers that test this
    // code follow the same order.
    if (r.errcode == code::kAccountGone) {
        rejectAccount();
        return;
    }
    if (r.ok()) {
        // A reply whose vuvidu is absent or not an object still runs the step: AnimalRow::from
        // then gets an empty object in its place, so it can rely on having an object to read.
        const eng::Json* row = eng::member(r.result, "vuvidu");
        replies().applyBuyVuvidu({AnimalRow::from(row && row->is_object() ? *row : eng::Json::object()),
                                  eng::getInt(r.result, "price")});
    } else if (r.errcode == code::kRoomFull) view().showMsg("buy_vuvidu_max");
    hide();
}

void ConnectMgr::openVuviduBoxRuby(const ConnAnimal* data, std::any actor) {
    // A null record sends nothing at all, so no reply handler or failure message follows.
    if (!data) return;
    ConnRequest req = flat(flag::kOpenBoxRuby);
    req.body["idx"] = data->animalIdx();
    req.body["vuvidu_data"] = data->animalSaveObj();
    req.context = std::move(actor);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onOpenBoxRuby(r); };
    send(std::move(req));
}

void ConnectMgr::onOpenBoxRuby(ConnReply& r) {
    if (r.errcode == code::kAccountGone) {
        rejectAccount();
        return;
    }
    if (r.ok()) {
        // The actor kept with the request moves into the box reply. A moved-from std::any has no
        // guaranteed content, so the reset makes sure the context is empty before the step runs.
        OpenBoxReply box{std::move(r.context), rubyOf(r.result)};
        r.context.reset();
        replies().applyOpenBoxRuby(box);
    } else if (r.errcode == code::kNotEnoughRuby) {
        // The refusal carries the server's ruby count, which is applied so that the figure on the
        // client agrees with the message.
        view().showMsg("not_enough_ruby");
        replies().applyRuby(rubyOf(r.result));
    }
    hide();
}

void ConnectMgr::saveOneVuvidu(const ConnAnimal* data) {
    if (!data) return;
    ConnRequest req = flat(flag::kSaveOneVuvidu);
    req.body["idx"] = data->animalIdx();
    req.body["vuvidu_data"] = data->animalSaveObj();
    withPurse(req);
    // This save runs unseen, and onSaveOneVuvidu accordingly has no hide(). An indicator shown
    // here would not be taken down by that handler.
    req.indicator = Indicator::None;
    req.failKey = "network_err_intro";
    req.handler = [this](ConnReply& r) { onSaveOneVuvidu(r); };
    send(std::move(req));
}

void ConnectMgr::onSaveOneVuvidu(ConnReply& r) {
    if (r.ok())
        replies().applySaveOneVuvidu({num(r.result, "idx"), num(r.result, "p_num"), num(r.result, "e_num"),
                                      num(r.result, "s_num")});
}

// The record arrives type-erased. The template overload puts a shared_ptr in it, which keeps the
// record alive until the reply even if the caller lets go of it.
void ConnectMgr::sellVuvidu(int64_t idx, std::any record) {
    ConnRequest req = flat(flag::kSellVuvidu);
    req.body["idx"] = idx;
    withPurse(req);
    req.context = std::move(record);
    req.failKey = "network_err_intro";
    req.handler = [this](ConnReply& r) { onSellVuvidu(r); };
    send(std::move(req));
}

void ConnectMgr::onSellVuvidu(ConnReply& r) {
    // The record is handed on only on success; a refused sale leaves it in the context, so it
    // stays registered. The gold comes from the reply, as the request named no price.
    if (r.ok()) replies().applySellVuvidu({std::move(r.context), eng::getInt(r.result, "sellgold")});
    else if (r.errcode == code::kAnimalNotFound) view().showMsg("network_err_intro");
    hide();
}

void ConnectMgr::evolVuvidu(const ConnAnimal* target, const ConnAnimal* material, int64_t price, EvolView* popup) {
    if (!target || !material) return;
    ConnRequest req = flat(flag::kEvolVuvidu);
    req.body["targetIdx"] = target->animalIdx();
    req.body["addIdx"] = material->animalIdx();
    req.body["price"] = price;
    withPurse(req);
    // Stored as exactly EvolView*, because onEvolVuvidu asks std::any_cast for that very type. A
    // pointer of another type, even a derived one, would come back as no popup.
    req.context = popup;
    req.failKey = "network_err_intro";
    req.handler = [this](ConnReply& r) { onEvolVuvidu(r); };
    send(std::move(req));
}

void ConnectMgr::onEvolVuvidu(ConnReply& r) {
    if (r.ok()) {
        const eng::Json& res = r.result;
        // The pointer form of any_cast gives null instead of throwing on a type mismatch. It
        // points to the stored pointer, hence the second dereference; a mismatch and a null popup
        // both reach the step as nullptr.
        EvolView* const* popup = std::any_cast<EvolView*>(&r.context);
        replies().applyEvolVuvidu({num(res, "targetIdx"), num(res, "addIdx"), num(res, "p_num"), num(res, "e_num"),
                                   num(res, "s_num"), eng::getInt(res, "price"), popup ? *popup : nullptr});
        r.context.reset();
    } else if (r.errcode == code::kAnimalNotFound || r.errcode == code::kEvolutionRefused) view().showMsg("network_err_intro");
    hide();
}

// The body lists the resulting levels and not which one changed, so a purchase has to be in the
// player state before this call to be reported by it.
void ConnectMgr::upgradeShop() {
    const UpgradeLevels l = playerState().upgradeLevels();
    ConnRequest req = flat(flag::kShopUpgrade);
    req.body["feed_lv"] = l.feedLv;
    req.body["room_lv"] = l.roomLv;
    req.body["wash_lv"] = l.washLv;
    req.body["drug_lv"] = l.drugLv;
    req.body["toy_lv"] = l.toyLv;
    req.body["feed_maker_lv"] = l.feedMakerLv;
    req.body["gold_maker_lv"] = l.goldMakerLv;
    withPurse(req);
    req.failKey = "network_err_continue";
    // Not read: the next login's merge reports again what a lost report left out.
    req.handler = [this](ConnReply&) { hide(); };
    send(std::move(req));
}

void ConnectMgr::chargeFeedGold(const std::string& chargeType, int64_t packIndex) {
    ConnRequest req = flat(flag::kChargeFeedGold);
    req.body["charge_type"] = chargeType;
    // Sends the index of the pack, not an amount. What is credited is the charge_amount of the
    // reply.
    req.body["charge_value"] = packIndex;
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onChargeFeedGold(r); };
    send(std::move(req));
}

void ConnectMgr::onChargeFeedGold(ConnReply& r) {
    if (r.errcode == code::kAccountGone) {
        rejectAccount();
        return;
    }
    if (r.ok())
        replies().applyChargeFeedGold(
            {eng::getText(r.result, "charge_type"), eng::getInt(r.result, "charge_amount"), rubyOf(r.result)});
    else if (r.errcode == code::kChargeRefused) view().showMsg("network_err_intro");
    hide();
}

namespace {

// Matches the whole name: "gold1_5" gives DRAW_GOLD1_PRICE5, while a name not listed falls through
// to 0.
int64_t drawListPrice(const std::string& type) {
    if (type == "gold1_1") return InGameConst::DRAW_GOLD1_PRICE1;
    if (type == "gold1_5") return InGameConst::DRAW_GOLD1_PRICE5;
    if (type == "gold2_1") return InGameConst::DRAW_GOLD2_PRICE1;
    if (type == "gold2_5") return InGameConst::DRAW_GOLD2_PRICE5;
    return 0;  // the ruby lottery sends no gold price
}

} // namespace

void ConnectMgr::drawItem(const std::string& drawType) {
    ConnRequest req = flat(flag::kDrawItem);
    req.body["draw_type"] = drawType;
    req.body["price"] = drawListPrice(drawType);
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onDrawItem(r); };
    send(std::move(req));
}

void ConnectMgr::onDrawItem(ConnReply& r) {
    if (r.errcode == code::kAccountGone) {
        rejectAccount();
        return;
    }
    if (r.ok()) {
        replies().applyDrawItem(DrawReply::from(r.result));
    } else if (r.errcode == code::kNotEnoughRubyDraw) {
        view().showMsg("not_enough_ruby");
        // The refusal is decoded in the same way as a successful draw but goes to a step of its
        // own, so the two outcomes stay separate.
        replies().applyDrawRefused(DrawReply::from(r.result));
    }
    hide();
}

void ConnectMgr::saveVuviduItem(int64_t vuviduIdx, int64_t itemIdx, int64_t sameAidx) {
    ConnRequest req = flat(flag::kSaveVuviduItem);
    req.body["vuvidu_idx"] = vuviduIdx;
    req.body["item_idx"] = itemIdx;
    req.body["same_aidx"] = sameAidx;
    req.failKey = "network_err_continue";
    // The success step works from the indexes asked for, since onSaveVuviduItem reads nothing but
    // the code from the reply. They are captured by value because the arguments are gone when the
    // reply arrives.
    const WearReply asked{sat32(vuviduIdx), sat32(itemIdx), sat32(sameAidx)};
    req.handler = [this, asked](ConnReply& r) { onSaveVuviduItem(r, asked); };
    send(std::move(req));
}

void ConnectMgr::onSaveVuviduItem(ConnReply& r, const WearReply& asked) {
    if (r.ok()) replies().applySaveVuviduItem(asked);
    hide();
}

void ConnectMgr::sellItem(int64_t itemIdx) {
    ConnRequest req = flat(flag::kSellItem);
    req.body["item_idx"] = itemIdx;
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onSellItem(r); };
    send(std::move(req));
}

void ConnectMgr::onSellItem(ConnReply& r) {
    if (r.ok()) replies().applySellItem({eng::getInt(r.result, "sellgold"), num(r.result, "item_idx")});
    else view().showMsg("network_err_intro");
    hide();
}

void ConnectMgr::extendSlot() {
    ConnRequest req = flat(flag::kExtendSlot);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onExtendSlot(r); };
    send(std::move(req));
}

// Success and slots at maximum both apply the reply's rubies and slot level, so a client that lags
// behind the server catches up even when refused. A ruby shortage applies the rubies alone.
void ConnectMgr::onExtendSlot(ConnReply& r) {
    if (r.errcode == code::kAccountGone) {
        rejectAccount();
        return;
    }
    if (r.ok()) {
        view().showMsg("extend_slot_succ");
        replies().applyExtendSlot({rubyOf(r.result), num(r.result, "slot_lv")});
    } else if (r.errcode == code::kSlotsAtMaximum) {
        view().showMsg("not_extend_slot");
        replies().applyExtendSlot({rubyOf(r.result), num(r.result, "slot_lv")});
    } else if (r.errcode == code::kNotEnoughRuby) {
        view().showMsg("not_enough_ruby");
        replies().applyRuby(rubyOf(r.result));
    }
    hide();
}

void ConnectMgr::upgradeItem(const ItemUpgrade& up) {
    ConnRequest req = flat(flag::kUpgradeItem);
    req.body["item_idx"] = up.itemIdx;
    req.body["mat_idx_arr"] = up.matIdx;
    req.body["tlv"] = up.tlv;
    req.body["texp"] = up.texp;
    req.body["tprice"] = up.tprice;
    req.body["titemcode"] = up.titemcode;
    req.body["tgrade"] = up.tgrade;
    withPurse(req);
    req.failKey = "network_err_continue";
    // A narrowed copy of the chosen materials travels with the handler, in the same order and with
    // duplicates kept: 7, 9 stays 7, 9. The caller's ItemUpgrade need not outlive this call.
    std::vector<int> askedMats;
    for (int64_t m : up.matIdx) askedMats.push_back(sat32(m));
    req.handler = [this, askedMats](ConnReply& r) { onUpgradeItem(r, askedMats); };
    send(std::move(req));
}

void ConnectMgr::onUpgradeItem(ConnReply& r, const std::vector<int>& askedMats) {
    if (r.ok()) {
        const eng::Json& res = r.result;
        UpgradeItemReply up{eng::getInt(res, "price"), num(res, "item_idx"), num(res, "lv"), num(res, "exp"),
                            num(res, "p_num"),         num(res, "e_num"),    num(res, "s_num"), {}};
        // mats takes what the reply lists and requestMats what was sent. They are separate fields,
        // so the step can tell the server's list from the client's.
        for (const auto& m : listOf(res, "mat_idx_arr")) up.mats.push_back(sat32(eng::toInt(m)));
        up.requestMats = askedMats;
        replies().applyUpgradeItem(up);
    }
    else view().showMsg("network_err_intro");
    hide();
}

} // namespace vn

// The room's requests: "attend", "buy_vuvidu", "open_vuvidu_box_ruby", "save_one_vuvidu",
// "sell_vuvidu", "evol_vuvidu", "shop_upgrade", "charge_feed_gold".
#include "server/flags/FlagSupport.h"
#include "server/flags/Pages.h"

namespace srv {

namespace {

// The members every room request carries besides its own; the account locked.
template <class F>
FlagHandler withAccount(const char* unknownCode, bool needsPurse, F body) {
    // The handler keeps unknownCode as a bare pointer, so its text must outlive the registry. The
    // body runs last, once the purse and the account have been checked.
    return [unknownCode, needsPurse, body](FlagRequest& req, Tx& tx) -> Reply {
        // Read only for its type: a missing fcode is fine, but one that is not a string marks the
        // request invalid, and dispatchFlag then turns a success into an invalid reply.
        req.fields.textOr("fcode", "");
        std::optional<Purse> purse;
        // The purse is read before the account is looked up, so a request with a missing or bad
        // purse ends here.
        if (needsPurse && !(purse = readPurse(req.fields))) return Reply::invalid();
        auto acc = requireAccount(req, tx, unknownCode);
        if (!acc.account) return acc.reply;
        // Bodies registered with needsPurse false get a default Purse, which their unnamed
        // parameter ignores.
        return body(req, tx, *acc.account, purse.value_or(Purse{}));
    };
}

} // namespace

void registerRoomFlags(Pages& pages, Services& s) {
    auto& p = pages.action;
    p.add(vn::wire::flag::kAttend, TxMode::Write, withAccount(code::kUnknownAccount, false, [&s](FlagRequest& req, Tx& tx, Account& a, const Purse&) {
              AttendInput in;
              // boolean() would mark a missing member invalid, so has() goes first: absent or null
              // means false, while a mistyped premium_flag still fails the valid() check below.
              in.premium = req.fields.has("premium_flag") && req.fields.boolean("premium_flag").value_or(false);
              in.rewardApp = req.fields.textOr("reward_app", "");
              for (const char* k : {"gcode", "adid"}) req.fields.textOr(k, "");
              // A mistyped reward_app comes back as the fallback "", so valid() must be asked
              // before the service runs. The limit counts bytes: 256 pass, 257 are refused.
              if (!req.fields.valid() || in.rewardApp.size() > 256) return Reply::invalid();
              return toReply(s.room.attend(tx, a, in, req.now));
          }));

    // The client's `price` is not read: the server's table decides.
    p.add(vn::wire::flag::kBuyVuvidu, TxMode::Write, withAccount(code::kAccountGone, true, [&s](FlagRequest& req, Tx& tx, Account& a, const Purse& purse) {
              return toReply(s.room.buyAnimal(tx, a, purse, req.now));
          }));

    p.add(vn::wire::flag::kOpenBoxRuby, TxMode::Write,
          withAccount(code::kAccountGone, false, [&s](FlagRequest& req, Tx& tx, Account& a, const Purse&) {
              auto idx = req.fields.integer("idx");
              // The object is checked for presence and type, and its content is not passed on.
              // When it is missing idx can still be set, which is why valid() is tested too.
              req.fields.object("vuvidu_data");
              if (!idx || !req.fields.valid()) return Reply::invalid();
              return toReply(s.room.openBoxRuby(tx, a, *idx, req.now));
          }));

    p.add(vn::wire::flag::kSaveOneVuvidu, TxMode::Write, withAccount(code::kUnknownAccount, true, [&s](FlagRequest& req, Tx& tx, Account& a, const Purse& purse) {
              auto idx = req.fields.integer("idx");
              const auto* data = req.fields.object("vuvidu_data");
              if (!idx || !data) return Reply::invalid();
              // This Fields copies the object and keeps a validity mark of its own, which
              // dispatchFlag does not see. Without d.valid() below, lv 3 with skin "x" would be
              // accepted.
              Fields d(*data);
              auto lv = d.integer("lv");
              d.integerOr("item_idx", 0);
              d.integerOr("skin", 0);
              if (!lv || !d.valid()) return Reply::invalid();
              return toReply(s.room.saveAnimal(tx, a, *idx, *lv, purse, req.now));
          }));

    p.add(vn::wire::flag::kSellVuvidu, TxMode::Write, withAccount(code::kUnknownAccount, true, [&s](FlagRequest& req, Tx& tx, Account& a, const Purse& purse) {
              auto idx = req.fields.integer("idx");
              if (!idx) return Reply::invalid();
              return toReply(s.room.sellAnimal(tx, a, *idx, purse, req.now));
          }));

    p.add(vn::wire::flag::kEvolVuvidu, TxMode::Write, withAccount(code::kUnknownAccount, true, [&s](FlagRequest& req, Tx& tx, Account& a, const Purse& purse) {
              // Both are tested for presence, not for value, so 0 gets through and reaches evolve
              // as sent.
              auto target = req.fields.integer("targetIdx");
              auto add = req.fields.integer("addIdx");
              if (!target || !add) return Reply::invalid();
              return toReply(s.room.evolve(tx, a, *target, *add, purse, req.now));
          }));

    p.add(vn::wire::flag::kShopUpgrade, TxMode::Write, withAccount(code::kUnknownAccount, true, [&s](FlagRequest& req, Tx& tx, Account& a, const Purse& purse) {
              UpgradeLevels l;
              struct M {
                  const char* name;
                  int64_t* v;
              };
              // Pairs each wire name with the field it fills, so feed_lv 4 ends up in l.feedLv.
              // The first missing or mistyped level ends the request, and the partly filled l is
              // dropped before the service sees it.
              for (auto m : {M{"feed_lv", &l.feedLv}, M{"room_lv", &l.roomLv}, M{"wash_lv", &l.washLv}, M{"drug_lv", &l.drugLv},
                             M{"toy_lv", &l.toyLv}, M{"feed_maker_lv", &l.feedMakerLv}, M{"gold_maker_lv", &l.goldMakerLv}}) {
                  auto v = req.fields.integer(m.name);
                  if (!v) return Reply::invalid();
                  *m.v = *v;
              }
              return toReply(s.room.reportUpgrades(tx, a, l, purse, req.now));
          }));

    p.add(vn::wire::flag::kChargeFeedGold, TxMode::Write, withAccount(code::kAccountGone, true, [&s](FlagRequest& req, Tx& tx, Account& a, const Purse& purse) {
              auto type = req.fields.text("charge_type");
              auto pack = req.fields.integer("charge_value");
              if (!type || !pack) return Reply::invalid();
              return toReply(s.room.chargePack(tx, a, *type, *pack, purse, req.now));
          }));
}

} // namespace srv

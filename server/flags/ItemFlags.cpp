// The item requests: "draw_item", "save_vuvidu_item", "sell_item", "extend_slot", "upgrade_item".
#include "server/flags/FlagSupport.h"
#include "server/flags/Pages.h"

namespace srv {

// The handlers share one order: read the fields, refuse a malformed request, find and lock the
// account, then let the item rules decide. They hold the services by reference, so the services
// must outlive the pages.
void registerItemFlags(Pages& pages, Services& s) {
    auto& p = pages.action;
    // `price` is the list price the client shows; the server's table decides what is taken.
    p.add(vn::wire::flag::kDrawItem, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto type = req.fields.text("draw_type");
        // Reads six members at once and gives none if a single one is missing or mistyped, so the
        // request is refused before the account is locked.
        auto purse = readPurse(req.fields);
        req.fields.textOr("fcode", "");
        if (!type || !purse || !req.fields.valid()) return Reply::invalid();
        // A missing account answers another code here than in the equip, sell and enhance
        // requests; slot extension uses the same one as this.
        auto acc = requireAccount(req, tx, code::kAccountGone);
        if (!acc.account) return acc.reply;
        return toReply(s.items.draw(tx, *acc.account, *type, *purse, req.now));
    });

    p.add(vn::wire::flag::kSaveVuviduItem, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto animal = req.fields.integer("vuvidu_idx");
        auto item = req.fields.integer("item_idx");
        // Optional: an absent member is passed on as 0.
        const int64_t same = req.fields.integerOr("same_aidx", 0);
        req.fields.textOr("fcode", "");
        if (!animal || !item || !req.fields.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.items.equip(tx, *acc.account, *animal, *item, same, req.now));
    });

    p.add(vn::wire::flag::kSellItem, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto item = req.fields.integer("item_idx");
        // The purse is what the client sent, not what the account holds; the rule gets both and
        // can compare them.
        auto purse = readPurse(req.fields);
        req.fields.textOr("fcode", "");
        if (!item || !purse || !req.fields.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.items.sell(tx, *acc.account, *item, *purse, req.now));
    });

    p.add(vn::wire::flag::kExtendSlot, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        // Nothing but the account is taken from the client: no price and no purse are read, so the
        // cost is left to the rule.
        req.fields.textOr("fcode", "");
        if (!req.fields.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kAccountGone);
        if (!acc.account) return acc.reply;
        return toReply(s.items.extendSlots(tx, *acc.account, req.now));
    });

    // tlv, texp, tprice, titemcode and tgrade are the client's expectations: the server computes.
    p.add(vn::wire::flag::kUpgradeItem, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto item = req.fields.integer("item_idx");
        // A pointer into the request, null when the member gives no list; it must not be kept
        // after the handler.
        const auto* mats = req.fields.array("mat_idx_arr");
        auto purse = readPurse(req.fields);
        // Read for their types alone; the values are dropped and do not reach enhance.
        for (const char* k : {"tlv", "texp", "tprice", "titemcode", "tgrade"}) req.fields.integerOr(k, 0);
        req.fields.textOr("fcode", "");
        if (!item || !mats || !purse || !req.fields.valid()) return Reply::invalid();
        std::vector<int64_t> list;
        for (const auto& m : *mats) {
            // The elements are checked one by one, and a single bad one refuses the whole request:
            // 7 passes, while 7.0 and "7" do not. An empty list passes, and repeated numbers are
            // kept in the order sent, so enhance has to deal with both.
            if (!m.is_number_integer()) return Reply::invalid();
            list.push_back(m.get<int64_t>());
        }
        // Locked only after the list has been read, so a bad element is answered without holding
        // the account.
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.items.enhance(tx, *acc.account, *item, list, *purse, req.now));
    });
}

} // namespace srv

// The contest requests: "buy_powerup", "start_contest", "end_contest", "remove_limit", "get_rank".
#include "server/flags/FlagSupport.h"
#include "server/flags/Pages.h"

namespace srv {

// Each handler checks the fields before it looks up the account, so a malformed request is
// answered without a read of the store. The services are held by reference and must outlive the
// pages.
void registerContestFlags(Pages& pages, Services& s) {
    auto& p = pages.action;
    p.add(vn::wire::flag::kBuyPowerup, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto type = req.fields.text("buy_type");
        req.fields.textOr("fcode", "");
        if (!type || !req.fields.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        // toReply carries over the rollback and fault marks along with the code, so the rule
        // itself decides whether its changes are kept.
        return toReply(s.contests.buyPowerup(tx, *acc.account, *type, req.now));
    });

    // `price` is the client's fee; the server's fee rule sets the stake.
    p.add(vn::wire::flag::kStartContest, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto type = req.fields.integer("contest_type");
        // Points into the request, so it is used only while the request lives; null means that the
        // member gave no object.
        const auto* obj = req.fields.object("vuvidu_obj");
        req.fields.integerOr("price", 0);
        req.fields.textOr("fcode", "");
        if (!type || !obj || !req.fields.valid()) return Reply::invalid();
        // The nested object gets its own reader with its own validity. The valid() of the request
        // does not cover it, hence the separate checks below.
        Fields o(*obj);
        auto num = o.integer("vuvidu_num");
        o.integerOr("vuvidu_lv", 0);
        // The bound matches the three slots read below, so the loop cannot end with fewer entrants
        // than announced.
        if (!num || *num < 1 || *num > 3) return Reply::invalid();
        std::vector<Entrant> entrants;
        for (const char* slot : {"vuviduA", "vuviduB", "vuviduC"}) {
            // Slots are taken in order until the count is reached: with 2, "vuviduA" and "vuviduB"
            // must be there and "vuviduC" is not read even if it was sent. The cast avoids
            // comparing signed with unsigned.
            if (static_cast<int64_t>(entrants.size()) == *num) break;
            const auto* e = o.object(slot);
            if (!e) return Reply::invalid();
            Fields f(*e);
            auto idx = f.integer("idx");
            auto fcode = f.text("fcode");
            f.textOr("adata", "");  // the server builds its own strings
            if (!idx || !fcode || !f.valid()) return Reply::invalid();
            entrants.push_back({*idx, *fcode});
        }
        // Checked after the loop because the slots are read through the same reader; this also
        // catches a mistyped `vuvidu_lv`.
        if (!o.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.contests.start(tx, *acc.account, *type, entrants, req.now));
    });

    p.add(vn::wire::flag::kEndContest, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        ContestResult r;
        struct M {
            const char* name;
            int64_t* v;
        };
        // Pairs each member name with the field it fills, so a score of 120 lands in r.score. The
        // pointers lead into r, which must stay in place during the loop. All six members are
        // required, and the first one missing ends the request.
        for (auto m : {M{"contest_type", &r.contestType}, M{"score", &r.score}, M{"gold", &r.gold}, M{"ruby", &r.ruby},
                       M{"usepower", &r.usePower}, M{"point_num", &r.points}}) {
            auto v = req.fields.integer(m.name);
            if (!v) return Reply::invalid();
            *m.v = *v;
        }
        req.fields.textOr("fcode", "");
        if (!req.fields.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.contests.end(tx, *acc.account, r, req.now));
    });

    // `price` is the client's figure; the rest left decides.
    p.add(vn::wire::flag::kRemoveLimit, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        // The index is only checked for its type here; it is passed on together with the account,
        // for the contest rules to judge.
        auto idx = req.fields.integer("aidx");
        req.fields.integerOr("price", 0);
        req.fields.textOr("fcode", "");
        if (!idx || !req.fields.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.contests.removeLimit(tx, *acc.account, *idx, req.now));
    });

    p.add(vn::wire::flag::kGetRank, TxMode::Read, [&s](FlagRequest& req, Tx& tx) {
        auto type = req.fields.integer("contest_type");
        auto rankType = req.fields.integer("rank_type");
        req.fields.textOr("fcode", "");
        if (!type || !rankType || !req.fields.valid()) return Reply::invalid();
        // Read after the valid() above, so its own test has to cover a missing or mistyped number.
        auto custno = req.fields.text("custno");
        if (!custno) return Reply::invalid();
        // This is a read transaction, so the account is looked up directly and the lock argument
        // is left at its default.
        auto acc = AccountRepo::byCustno(tx, *custno);
        // An empty result has two causes; the transaction tells a failed read from a number that
        // no account has.
        if (!acc) return tx.failed() ? Reply::serverFault() : Reply::error(code::kUnknownAccount);
        return toReply(s.contests.rank(tx, *acc, *type, *rankType, req.now));
    });
}

} // namespace srv

// "upruby" (action page) and the offerwall credit entry.
#include "common/WireVocab.h"
#include "server/flags/Pages.h"

namespace srv {

void registerRewardFlags(Pages& pages, Services& s) {
    pages.action.add(vn::wire::flag::kUpRuby, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto custno = req.fields.text("custno");
        req.fields.textOr("fcode", "");
        if (!custno) return Reply::invalid();
        auto report = s.rewards.takeUpRuby(tx, *custno, req.now);
        // The reply is read without its code: an unknown account gets no `ruby` to apply.
        if (!report) return Reply::error(code::kUnknownAccount);
        return Reply::ok({{"upruby", report->upruby}, {"remad", report->remad ? 1 : 0}, {"ruby", report->ruby}});
    });

    pages.credit.add("offerwall_credit", TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        // The service knows the player only by the id derived from the customer number.
        auto uid = req.fields.text("uid");
        auto ruby = req.fields.integer("ruby");
        auto txId = req.fields.text("tx_id");
        const std::string network = req.fields.textOr("network", "offerwall");
        if (!uid || !ruby || !txId || !req.fields.valid()) return Reply::invalid();
        switch (s.rewards.creditOfferwall(tx, *uid, *ruby, *txId, network, req.now)) {
        case CreditStatus::Credited: return Reply::ok({{"credited", *ruby}});
        case CreditStatus::Duplicate: return Reply::error(code::kAlreadyDone);
        case CreditStatus::UnknownAccount: return Reply::error(code::kUnknownAccount);
        case CreditStatus::Invalid:
        case CreditStatus::NotOffered:
        case CreditStatus::NotClicked: break;
        }
        Reply r = Reply::error(code::kRefused);
        r.rollback = true;
        return r;
    });
}

} // namespace srv

/*
 * Pays rubies for offerwall transactions and partner installs, and hands out the total not yet
 * reported. Both payments check the request first, then find the account, write a reward entry
 * that refuses repeats, and credit the rubies last. They work inside the caller's transaction,
 * which has to be rolled back when a payment fails part-way, or the entry would stand without its
 * rubies.
 */
#include "server/service/RewardService.h"

#include "server/store/AccountRepo.h"
#include "server/store/RewardRepo.h"

namespace srv {

CreditStatus RewardService::creditOfferwall(Tx& tx, const std::string& uid, int64_t amount, const std::string& txId,
                                            const std::string& network, int64_t now) {
    const int64_t max = ctx_.settings->integer("server", "offerwall_max_credit");
    if (amount <= 0 || amount > max || txId.empty() || txId.size() > 128 || network.size() > 64 || uid.size() > 128)
        return CreditStatus::Invalid;
    // An unknown account returns before the transaction is recorded, so a later call with the same
    // id can still pay.
    auto acc = AccountRepo::byOfferUid(tx, uid, true);
    if (!acc) return CreditStatus::UnknownAccount;
    // A network's transaction pays once, whichever account a replay names.
    const std::string net = network.empty() ? std::string("offerwall") : network;
    auto first = tx.query("INSERT INTO offerwall_txs (network, tx_id, created_at) VALUES ($1, $2, $3) "
                          "ON CONFLICT (network, tx_id) DO NOTHING",
                          {net, txId, now});
    if (!first) return CreditStatus::Invalid;
    // No row affected means that the conflict clause met a transaction already recorded.
    if (first->affected != 1) return CreditStatus::Duplicate;
    const auto ins = RewardRepo::insertOnce(tx, RewardEntry{acc->id, "offerwall", net, txId, amount, now});
    if (ins == InsertOutcome::Duplicate) return CreditStatus::Duplicate;
    if (ins == InsertOutcome::Failed || !AccountRepo::creditRuby(tx, acc->id, amount, now)) return CreditStatus::Invalid;
    return CreditStatus::Credited;
}

CreditStatus RewardService::installReward(Tx& tx, const std::string& custno, const std::string& package, int64_t now) {
    auto units = portal_.installRewardUnits(package);
    if (!units || *units <= 0) return CreditStatus::NotOffered;
    const int64_t perUnit = ctx_.settings->integer("rewards", "install_ruby_per_unit");
    // Checks by division before multiplying, so the product stays within 2^40: at 10 rubies per
    // unit, more than 109951162777 units give 0 and end as not offered.
    const int64_t amount = *units > (int64_t{1} << 40) / (perUnit > 0 ? perUnit : 1) ? 0 : *units * perUnit;
    if (amount <= 0) return CreditStatus::NotOffered;
    auto acc = AccountRepo::byCustno(tx, custno, true);
    if (!acc) return CreditStatus::UnknownAccount;
    if (!portal_.installedPartnersRewarded()) {
        const auto clicked = RewardRepo::portalEventLogged(tx, acc->id, "install_click", package);
        // An empty optional is a failed lookup, told apart from a lookup that found no click.
        if (!clicked) return CreditStatus::Invalid;
        if (!*clicked) return CreditStatus::NotClicked;
    }
    const auto ins = RewardRepo::insertOnce(tx, RewardEntry{acc->id, "install", package, package, amount, now});
    if (ins == InsertOutcome::Duplicate) return CreditStatus::Duplicate;
    if (ins == InsertOutcome::Failed || !AccountRepo::creditRuby(tx, acc->id, amount, now)) return CreditStatus::Invalid;
    if (ctx_.settings->integer("rewards", "install_grants_remad") != 0) AccountRepo::setRemad(tx, acc->id, true, now);
    return CreditStatus::Credited;
}

std::optional<UpRubyReport> RewardService::takeUpRuby(Tx& tx, const std::string& custno, int64_t now) {
    auto acc = AccountRepo::byCustno(tx, custno, true);
    if (!acc) return std::nullopt;
    // Copied before the update, so the reply still carries the credits that are being cleared.
    UpRubyReport report{acc->upRuby, acc->ruby, acc->remad};
    if (acc->upRuby != 0) tx.exec("UPDATE accounts SET up_ruby = 0, updated_at = $1 WHERE id = $2", {now, acc->id});
    return report;
}

} // namespace srv

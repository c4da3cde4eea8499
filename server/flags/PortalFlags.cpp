// The portal: "verchk", the partner-ad log ("rozev_view", "install_click", "install_reward") and
// the house-icon click log.
#include "common/WireVocab.h"
#include "server/flags/Pages.h"
#include "server/service/RateLimit.h"
#include "server/store/AccountRepo.h"
#include "server/store/RewardRepo.h"

namespace srv {

namespace {

// One handler for three flags, told apart by req.flag. Each request is logged first; a view or a
// click is then answered at once, while "install_reward" goes on to the reward rules.
Reply partnerLog(Services& s, FlagRequest& req, Tx& tx) {
    auto uid = req.fields.text("uid");
    auto app = req.fields.text("reward_app");
    const int64_t rewardType = req.fields.integerOr("reward_type", 0);
    const int64_t rewardCode = req.fields.integerOr("reward_code", 0);
    const std::string appid = req.fields.textOr("appid", "");
    for (const char* k : {"adid", "gcode", "fcode"}) req.fields.textOr(k, "");
    // The version is optional, so it is read only if it was sent, and then just for its type.
    if (req.fields.has("version")) req.fields.number("version");
    // The lengths are bounded in bytes before anything is stored, since both texts go into the log
    // as they came.
    if (!uid || !app || !req.fields.valid() || app->size() > 256 || appid.size() > 256) return Reply::invalid();

    auto acc = AccountRepo::byCustno(tx, *uid);
    // Events of ids no account has are logged up to a bound per address; the answer is the same.
    std::optional<bool> logged = true;
    // A known account skips the count and keeps the initial true. For other ids the result has
    // three states: no value is a store fault, false leaves the event out of the log, true logs it
    // without an account.
    if (!acc)
        logged = admitHourly(tx, "partner_log",
                             {{"address", req.remoteAddr,
                               s.ctx.settings->integer("limits", "unknown_partner_logs_per_hour_per_address")}},
                             req.now);
    if (!logged) return Reply::serverFault();
    if (*logged)
        RewardRepo::logPortalEvent(tx, PortalEvent{req.flag, acc ? std::optional<int64_t>(acc->id) : std::nullopt, appid,
                                                   *app, rewardType, rewardCode, req.now});
    // The unknown-account answer is given only here, after the logging, so that events of unknown
    // ids are recorded too.
    if (req.flag != "install_reward") return acc ? Reply::ok() : Reply::error(code::kUnknownAccount);
    // Takes the number from the request and not the account found above, so the reward rules
    // report an unknown account themselves. A repeated reward gets a code of its own, which lets
    // the client tell it from a refusal.
    switch (s.rewards.installReward(tx, *uid, *app, req.now)) {
    case CreditStatus::Credited: return Reply::ok();
    case CreditStatus::Duplicate: return Reply::error(code::kAlreadyDone);
    case CreditStatus::UnknownAccount: return Reply::error(code::kUnknownAccount);
    case CreditStatus::NotOffered:
    case CreditStatus::NotClicked:
    case CreditStatus::Invalid: break;
    }
    return Reply::error(code::kRefused);
}

} // namespace

// The services are held by reference in the handlers and must outlive the pages.
void registerPortalFlags(Pages& pages, Services& s) {
    pages.version.add(vn::wire::flag::kVerchk, TxMode::Read, [&s](FlagRequest& req, Tx&) {
        // The members the client sends; only their types are checked.
        for (const char* k : {"gid", "platform", "pub"}) req.fields.textOr(k, "");
        req.value.number("ver");
        for (const char* k : {"adid", "lang", "country", "fcode", "iswifi", "mojise", "adsoo"}) req.value.textOr(k, "");
        // The request comes with two sets of members, each with its own validity, so both have to
        // be asked.
        if (!req.fields.valid() || !req.value.valid()) return Reply::invalid();
        return Reply::ok(s.portal.versionResult());
    });

    // The handler does not capture the flag: partnerLog reads it from the request, so one function
    // body serves the three names.
    for (const char* flag : {"rozev_view", "install_click", "install_reward"})
        pages.partnerLog.add(flag, TxMode::Write, [&s](FlagRequest& req, Tx& tx) { return partnerLog(s, req, tx); });

    pages.houseLog.add("house_icon_log", TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        const std::string gid = req.fields.textOr("gid", "");
        const std::string type = req.fields.textOr("c_type", "");
        const std::string platform = req.fields.textOr("platform", "");
        // Checked before the hourly count, so an oversized request does not use up the bound of
        // its address.
        if (gid.size() > 64 || type.size() > 16 || platform.size() > 16) return Reply::invalid();
        // An absent `c_type` reads as empty text and is refused here, which makes it required;
        // `gid` and `platform` may stay empty.
        if (type != "icon" && type != "banner" && type != "alert") return Reply::invalid();
        // No account is involved, so the address is the only thing to count by, 600 an hour by
        // default. Unlike the partner log, a request over the bound is told so with a refusal.
        const auto admitted = admitHourly(
            tx, "house_log", {{"address", req.remoteAddr, s.ctx.settings->integer("limits", "house_logs_per_hour_per_address")}},
            req.now);
        if (!admitted) return Reply::serverFault();
        if (!*admitted) return Reply::error(code::kRefused);
        RewardRepo::logHouseClick(tx, gid, type, platform, req.now);
        return Reply::ok();
    });
}

} // namespace srv

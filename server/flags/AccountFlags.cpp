// "chk_user_db", "continue_user_db_gameinfo", "gameinfo" (action page) and "new_user_db",
// "save_user_db" (upload page).
#include "server/flags/FlagSupport.h"
#include "server/flags/Pages.h"

namespace srv {

namespace {

// Serves both entry flags. In a pass that is not writable it gets as far as enter only if the
// entry would change nothing; otherwise it asks for another run, which goes through the same
// checks from the start.
Reply gameInfo(Services& s, FlagRequest& req, Tx& tx) {
    const std::string platform = req.fields.textOr("platform", "");
    // The value is dropped; the member is read so that its type is checked with the others by
    // valid() below.
    req.fields.textOr("fcode", "");
    // Not sent by the game; lets a caller pick the notices of another version.
    double version = s.ctx.settings->real("portal", "version");
    // The fallback only fills in a number when `ver` gives none; whether such a request is refused
    // is decided by valid() on the next line.
    if (req.fields.has("ver")) version = req.fields.number("ver").value_or(version);
    if (!req.fields.valid() || platform.size() > 16) return Reply::invalid();
    // The client wipes its account on "E1001": only for an account that does not exist.
    Possessions owned;
    // A failed read answers a server fault and not the rejection code, because the lookup asks the
    // transaction whether it failed. Without that difference a store error would make the client
    // wipe a live account.
    auto acc = requireAccountWithPossessions(req, tx, code::kAccountRejected, owned);
    if (!acc.account) return acc.reply;
    // Has to stand before enter, which may write. What was read here is not carried over: the
    // writable run reads the account again, this time under the lock.
    if (!req.writable && GameInfoService::changesOnEntry(*acc.account, platform, req.now)) return Reply::rerunWritable();
    auto result = s.gameInfo.enter(tx, *acc.account, owned, platform, version, req.now);
    if (!result) return Reply::serverFault();
    return Reply::ok(std::move(*result));
}

// The picture a change wrote stays only if it commits; the one it replaced goes once it has.
void keepPictures(Services& s, FlagRequest& req, const PictureChange& p) {
    // The paths are copied into the callbacks because they run after the handler has returned and
    // its PictureChange is gone. If picture B replaces A, a rollback drops B and a commit drops A,
    // so one of the two remains either way.
    if (!p.written.empty()) req.afterRollback.push_back([&s, path = p.written] { s.accounts.dropPicture(path); });
    if (!p.replaced.empty()) req.afterCommit.push_back([&s, path = p.replaced] { s.accounts.dropPicture(path); });
}

} // namespace

// The handlers keep a reference to the services, which must therefore outlive the pages.
void registerAccountFlags(Pages& pages, Services& s) {
    pages.action.add(vn::wire::flag::kChkUserDb, TxMode::Read, [&s](FlagRequest& req, Tx& tx) {
        auto device = req.fields.text("device_id");
        req.fields.textOr("adid", "");
        if (!device) return Reply::invalid();
        // There is no unknown-account answer here: the reply carries whatever number and nick the
        // search gives for the device.
        auto found = s.accounts.findForDevice(tx, *device);
        return Reply::ok({{"custno", found.custno}, {"nick", found.nick}});
    });

    // Repeated entries within a second change nothing and share the read lock.
    for (const char* flag : {vn::wire::flag::kGameInfo, vn::wire::flag::kContinueGameInfo})
        pages.action.addReadFirst(flag, [&s](FlagRequest& req, Tx& tx) { return gameInfo(s, req, tx); });

    pages.upload.add(vn::wire::flag::kNewUserDb, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto device = req.fields.text("device_id");
        auto nick = req.fields.text("t_nick");
        const std::string adid = req.fields.textOr("adid", "");
        const std::string fcode = req.fields.textOr("fcode", "");
        if (!device || !nick || !req.fields.valid()) return Reply::invalid();
        // Asked only once the fields are valid, so a malformed request does not reach the hourly
        // count. The result has three states: no value is a store fault, false means the bound is
        // reached, true lets the account be made.
        const auto admitted = s.accounts.admitNewAccount(tx, req.remoteAddr, req.now);
        if (!admitted) return Reply::serverFault();
        if (!*admitted) return Reply::error(code::kRefused);
        NewAccountInput in{*device, adid, fcode, *nick, std::nullopt};
        if (req.img) in.png = req.img->content;
        auto r = s.accounts.create(tx, in, req.now);
        // Comes before the status is looked at, so that a picture already written is also dropped
        // when the creation is refused or fails.
        keepPictures(s, req, r.pictures);
        switch (r.status) {
        case NewAccountStatus::Created: return Reply::ok({{"custno", r.custno}});
        case NewAccountStatus::BadNick:
        case NewAccountStatus::BadDevice:
        case NewAccountStatus::BadPicture: return Reply::error(code::kRefused);
        // There is no default label, so a compiler can warn when a new status is left out; a fault
        // falls through to the reply after the switch.
        case NewAccountStatus::Fault: break;
        }
        return Reply::serverFault();
    });

    pages.upload.add(vn::wire::flag::kSaveUserDb, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto nick = req.fields.text("t_nick");
        req.fields.textOr("fcode", "");
        if (!nick || !req.fields.valid()) return Reply::invalid();
        // This page names the account by `t_custno`, not by the usual `custno`.
        auto acc = requireAccount(req, tx, code::kUnknownAccount, "t_custno");
        if (!acc.account) return acc.reply;
        std::optional<std::string> png;
        // Only a request with a picture is held to the upload bound; a change of nick alone passes
        // without it. The bound is per account as well as per address, so the account must be
        // known first.
        if (req.img) {
            const auto admitted = s.accounts.admitUpload(tx, acc.account->id, req.remoteAddr, req.now);
            if (!admitted) return Reply::serverFault();
            if (!*admitted) return Reply::error(code::kRefused);
            png = req.img->content;
        }
        PictureChange pictures;
        const auto saved = s.accounts.saveProfile(tx, *acc.account, *nick, png, req.now, &pictures);
        // Registered before the switch for the same reason as in the creation above.
        keepPictures(s, req, pictures);
        switch (saved) {
        case ProfileStatus::Saved: return Reply::ok({{"nick", acc.account->nick}, {"user_thumb", acc.account->thumb}});
        case ProfileStatus::BadNick:
        case ProfileStatus::BadPicture: return Reply::error(code::kRefused);
        case ProfileStatus::Fault: break;
        }
        return Reply::serverFault();
    });
}

} // namespace srv

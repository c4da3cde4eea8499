/*
 * Finds, creates and changes accounts inside a transaction the caller owns. Input is checked
 * first, then a picture is written to disk, then the rows are written. Files do not roll back with
 * the database, so create and saveProfile report what they wrote or replaced in a PictureChange,
 * and the caller settles those files once it knows whether the transaction committed.
 */
#include "server/service/AccountService.h"

#include "common/WireVocab.h"
#include "server/service/RateLimit.h"
#include "server/store/AccountRepo.h"
#include "server/util/SecureRandom.h"
#include "server/util/Text.h"

namespace srv {

namespace {
constexpr uint32_t kMaxPictureSide = 256;
}

bool AccountService::validNick(std::string_view nick, size_t maxChars) {
    const auto n = utf8Length(nick);
    return n && *n >= 1 && *n <= maxChars;
}

bool AccountService::validDeviceId(std::string_view id) { return vn::wire::rule::deviceIdAccepted(id); }

// The highest id wins when a device has several accounts. A failed query gives "none" too, so a
// caller that must tell the two apart has to ask the transaction.
DeviceAccount AccountService::findForDevice(Tx& tx, const std::string& deviceId) {
    // A device whose account moved away by a data-transfer code no longer plays any account.
    // One statement: this is the first request of every start.
    auto r = tx.query(
        "SELECT custno, nick FROM accounts WHERE device_id = $1 AND NOT EXISTS "
        "(SELECT 1 FROM moved_devices WHERE device_id = $1) ORDER BY id DESC LIMIT 1",
        {deviceId});
    if (r && !r->empty()) return {r->rows[0].text(0), r->rows[0].text(1)};
    return {"none", ""};
}

NewAccountResult AccountService::create(Tx& tx, const NewAccountInput& in, int64_t now) {
    const auto& s = *ctx_.settings;
    // The size limits on adid and fcode count bytes, while the nickname limit counts characters.
    if (!validDeviceId(in.deviceId) || in.adid.size() > 128 || in.fcode.size() > 16) return {NewAccountStatus::BadDevice, {}};
    if (!validNick(in.nick, static_cast<size_t>(s.integer("new_account", "nick_max_chars")))) return {NewAccountStatus::BadNick, {}};

    Account a;
    a.deviceId = in.deviceId;
    a.adid = in.adid;
    a.fcode = in.fcode;
    a.nick = in.nick;
    a.ruby = s.integer("new_account", "ruby");
    // The device keeps its own purse at login: the starting purse reaches it as a one-time credit.
    a.upGold = s.integer("new_account", "gold");
    a.upFeed = s.integer("new_account", "feed");
    a.powerup = s.integer("new_account", "powerup");
    a.freeDrawG1 = s.integer("new_account", "free_draw_g1");
    a.freeDrawG2 = s.integer("new_account", "free_draw_g2");
    a.freeDrawR1 = s.integer("new_account", "free_draw_r1");
    a.gdTuto = a.udTuto = s.integer("new_account", "tutorial") ? "Y" : "N";
    a.createdAt = a.updatedAt = a.lastVisit = now;
    // The picture comes after the other checks, so a bad nickname or device leaves no file behind.
    if (in.png) {
        auto thumb = pictures_.store(*in.png, s.maxUploadBytes(), kMaxPictureSide);
        if (!thumb) return {NewAccountStatus::BadPicture, {}};
        a.thumb = *thumb;
    }
    // From here on each return carries the written path, failures included, so that the caller can
    // drop the file.
    const PictureChange pictures{a.thumb, {}};
    // A clash of two random 143-bit numbers does not happen, but a retry costs nothing.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto custno = SecureRandom::customerNumber();
        if (!custno) return {NewAccountStatus::Fault, {}};
        a.custno = *custno;
        if (auto id = AccountRepo::insert(tx, a)) {
            // A new account makes the device one that plays again.
            if (!AccountRepo::addOfferUid(tx, *id, a.custno) ||
                !tx.exec("DELETE FROM moved_devices WHERE device_id = $1", {a.deviceId}))
                break;
            return {NewAccountStatus::Created, a.custno, pictures};
        }
        // No id with a transaction still intact is taken as a clash, and the loop draws a new
        // number; a failed transaction ends the attempts.
        if (tx.failed()) break;
    }
    return {NewAccountStatus::Fault, {}, pictures};
}

ProfileStatus AccountService::saveProfile(Tx& tx, Account& a, const std::string& nick,
                                         const std::optional<std::string>& png, int64_t now, PictureChange* pictures) {
    const auto& s = *ctx_.settings;
    if (!validNick(nick, static_cast<size_t>(s.integer("new_account", "nick_max_chars")))) return ProfileStatus::BadNick;
    // Without a picture, both a.thumb and *pictures stay as they were.
    if (png) {
        auto thumb = pictures_.store(*png, s.maxUploadBytes(), kMaxPictureSide);
        if (!thumb) return ProfileStatus::BadPicture;
        *pictures = {*thumb, a.thumb};
        // The old path must be in *pictures before this line overwrites it, or the replaced file
        // could no longer be found and removed.
        a.thumb = *thumb;
    }
    a.nick = nick;
    a.updatedAt = now;
    // The caller's account already holds the new values at this point, so after Fault it may
    // differ from the stored row.
    return AccountRepo::update(tx, a) ? ProfileStatus::Saved : ProfileStatus::Fault;
}

std::optional<bool> AccountService::admitNewAccount(Tx& tx, const std::string& address, int64_t now) {
    return admitHourly(tx, "new_account", {{"address", address, ctx_.settings->integer("limits", "new_accounts_per_hour_per_address")}},
                       now);
}

std::optional<bool> AccountService::admitUpload(Tx& tx, int64_t accountId, const std::string& address, int64_t now) {
    const auto& s = *ctx_.settings;
    // The numeric account id is passed as text because both limits use the same string key field.
    return admitHourly(tx, "upload",
                       {{"account", std::to_string(accountId), s.integer("limits", "uploads_per_hour_per_account")},
                        {"address", address, s.integer("limits", "uploads_per_hour_per_address")}},
                       now);
}

} // namespace srv

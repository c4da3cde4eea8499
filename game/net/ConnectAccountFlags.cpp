// Version check, account and game-info requests, and the account's upkeep.
#include "AppLinks.h"
#include "custom/AdMgrConst.h"
#include "custom/GameIdentity.h"
#include "util/RunSettings.h"
#include "engine/device/Device.h"
#include "net/ConnectMgr.h"

namespace vn {

namespace code = wire::code;
namespace flag = wire::flag;

namespace {

// The ad settings' switches for the version check's optional members.
constexpr const char* kMojiseActive = AdMgrConst::mojise_active;
// Used twice: sent as text with the version check, then tested again before startAdsoo.
constexpr const char* kAdsooActive = AdMgrConst::adsoo_active;

} // namespace

// First request of the start-up chain: version check, then the account lookup when no customer
// number is stored locally.
void ConnectMgr::chkVersion() {
    ++versionChecks_;
    // The envelope is a member built on the first call; later calls overwrite its values in place.
    if (verEnvelope_.is_null()) verEnvelope_ = {{"info", {{"gid", GameIdentity::GAME_ID}}}, {"value", eng::Json::object()}};
    eng::Json& info = verEnvelope_["info"];
    info["flag"] = flag::kVerchk;
    info["platform"] = RunSettings::current().platform;
    info["pub"] = GameIdentity::GAME_PUB;
    eng::Json& value = verEnvelope_["value"];
    value["adid"] = RunSettings::current().adId;
    value["lang"] = RunSettings::current().lang;
    const eng::Device* device = AppLinks::getInstance().device;
    value["country"] = device ? device->regionCode() : std::string();
    value["ver"] = RunSettings::current().gameVersion;
    value["fcode"] = GameIdentity::VUVIDU_ID;
    // The offerwall bridge's Wi-Fi answer, unchanged; empty (taken as absent) without one.
    value["iswifi"] = replies().wifiState();
    // Absent, rather than "false", when the switch is off.
    if (std::string(kMojiseActive) == "true") value["mojise"] = "true";
    if (RunSettings::current().platform != GameIdentity::IOS) value["adsoo"] = kAdsooActive;

    ConnRequest req;
    req.flag = flag::kVerchk;
    req.page = ConnPage::Version;
    // A copy goes into the request, so the kept envelope stays intact for the next check.
    req.body = verEnvelope_;
    req.failKey = "network_err_exit";
    // The handler captures this, as do the others below, so the manager must outlive its pending
    // requests.
    req.handler = [this](ConnReply& r) { onVersion(r); };
    send(std::move(req));
}

void ConnectMgr::onVersion(ConnReply& r) {
    // The store addresses first, so that the update message's button can open the store.
    iosUrl_ = eng::getText(r.result, "ios_url");
    moreUrl_ = eng::getText(r.result, "more_url");
    const eng::Json* verJson = eng::member(r.result, "version");
    // A missing or non-numeric version gives none and counts as up to date. With 12 reported, a
    // game at 11 gets the update message, while one at 12 carries on.
    const auto newest = verJson ? eng::numberOf(*verJson) : std::nullopt;
    if (newest && RunSettings::current().gameVersion < *newest) {
        hide();
        view().showMsg("ver_err", eng::toText(*verJson));
    } else {
        replies().applyVersion(VersionReply::from(r.result));
        // A stored customer number ends the chain here, leaving the game info to a later call.
        // Otherwise the indicator is left alone, and onChkUserDB takes it down.
        if (account().loadCustnoLocal()) hide();
        else chkUserDataDB();
    }
    // Runs whether or not the application is too old.
    if (RunSettings::current().platform == GameIdentity::ANDROID && eng::getText(r.result, "adsoo") == "true" &&
        std::string(kAdsooActive) == "true")
        replies().startAdsoo();
}

// Looks for an account by advertising and device id, since no customer number is known yet.
void ConnectMgr::chkUserDataDB() {
    ConnRequest req = flat(flag::kChkUserDb, false, false);
    req.body["adid"] = RunSettings::current().adId;
    req.body["device_id"] = RunSettings::current().deviceId;
    req.failKey = "network_err_exit";
    req.handler = [this](ConnReply& r) { onChkUserDB(r); };
    send(std::move(req));
}

void ConnectMgr::onChkUserDB(ConnReply& r) {
    // The account found is only held as temporary; continueUserDataDB uses it later if the player
    // resumes it. On an error code nothing is stored.
    if (r.ok()) account().setTempUser(eng::getText(r.result, "custno"), eng::getText(r.result, "nick"));
    hide();
}

namespace {

ConnRequest uploadRequest(const std::string& flag, std::vector<eng::FormField> fields, const std::string& fileName,
                          std::optional<std::vector<uint8_t>> png) {
    ConnRequest req;
    req.flag = flag;
    req.page = ConnPage::Upload;
    req.fields = std::move(fields);
    // Without picture data the request has no file part and fileName goes unused.
    if (png) req.img = eng::FilePart{"img", fileName, "image/png", std::move(*png)};
    return req;
}

} // namespace

// Creates an account from the nickname and an optional picture. The text fields carry the ids that
// chkUserDataDB searches by.
void ConnectMgr::newUserDataDB(const std::string& nick, const std::string& fileName,
                               std::optional<std::vector<uint8_t>> png) {
    ConnRequest req = uploadRequest(flag::kNewUserDb,
                                    {{"flag", flag::kNewUserDb},
                                     {"adid", RunSettings::current().adId},
                                     {"device_id", RunSettings::current().deviceId},
                                     {"fcode", GameIdentity::VUVIDU_ID},
                                     {"t_nick", nick}},
                                    fileName, std::move(png));
    req.failKey = "network_err_exit";
    req.handler = [this](ConnReply& r) { onNewUserDB(r); };
    send(std::move(req));
}

void ConnectMgr::onNewUserDB(ConnReply& r) {
    if (!r.ok()) {
        hide();
        return;
    }
    // The number must be in place and saved before getGameInfo asks for that account's data.
    account().setCustno(eng::getText(r.result, "custno"));
    account().saveCustnoLocal();
    // The indicator stays up through the game info that follows.
    getGameInfo();
}

// Same upload as for a new account, but identified by the current customer number, read when the
// request is built.
void ConnectMgr::saveUserNick(const std::string& nick, const std::string& fileName,
                              std::optional<std::vector<uint8_t>> png) {
    ConnRequest req = uploadRequest(
        "save_user_db",
        {{"flag", flag::kSaveUserDb}, {"t_custno", account().getCustno()}, {"fcode", GameIdentity::VUVIDU_ID}, {"t_nick", nick}},
        fileName, std::move(png));
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onSaveUserNick(r); };
    send(std::move(req));
}

void ConnectMgr::onSaveUserNick(ConnReply& r) {
    if (r.ok()) {
        // Stores the nickname the server returns, not the one that was typed; on an error both
        // nickname and thumbnail stay as they were.
        account().setNick(eng::getText(r.result, "nick"));
        replies().applyUserThumb(eng::getText(r.result, "user_thumb"));
    }
    hide();
}

// Resumes the account held as temporary. The reply shares onGameInfo with getGameInfo, and the
// flag tells the two apart there.
void ConnectMgr::continueUserDataDB() {
    ConnRequest req = flat(flag::kContinueGameInfo, false, false);
    req.body["custno"] = account().tempCustno();
    req.body["platform"] = RunSettings::current().platform;
    req.body["fcode"] = GameIdentity::VUVIDU_ID;
    req.failKey = "network_err_exit";
    req.handler = [this](ConnReply& r) { onGameInfo(r); };
    send(std::move(req));
}

void ConnectMgr::getGameInfo() {
    ConnRequest req = flat(flag::kGameInfo, true, false);
    req.body["platform"] = RunSettings::current().platform;
    req.body["fcode"] = GameIdentity::VUVIDU_ID;
    // onNewUserDB leaves the indicator up before calling this, so the request must not raise it a
    // second time.
    req.indicator = Indicator::Caller;
    req.failKey = "network_err_exit";
    req.handler = [this](ConnReply& r) { onGameInfo(r); };
    send(std::move(req));
}

// Order matters: rejection and errors leave first, then a requested wipe, then the customer
// number, then the ad setting, and the game state last, so the wipe cannot erase what this reply
// brings.
void ConnectMgr::onGameInfo(ConnReply& r) {
    if (r.errcode == code::kAccountRejected) {
        rejectAccount(true);
        return;
    }
    if (!r.ok()) {
        // Nothing of it is applied; the player is not left before an indicator that never ends.
        hide();
        view().showMsg("network_err_exit");
        return;
    }
    const eng::Json* user = eng::member(r.result, "user_info");
    if (user && eng::getText(*user, "reset_flag") == "Y") account().resetAllLocal();
    // Only now, with a good reply, does the temporary number become the real one and get written
    // to disk. A failed continue leaves the stored account untouched.
    if (r.flag == flag::kContinueGameInfo) {
        account().setCustno(account().tempCustno());
        account().saveCustnoLocal();
    }
    if (user && eng::getText(*user, "remad") == "1") replies().setAdfree();
    // Player state, registries and boards; the title screen takes the indicator down.
    replies().applyGameInfo(GameInfoReply::from(r.flag, r.result));
}

// Reports the purse to the server under a save type; the reply's save type decides what follows.
void ConnectMgr::saveTempStatus(const std::string& saveType) {
    ConnRequest req = flat(flag::kSaveTempStatus);
    req.body["save_type"] = saveType;
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onSaveTempStatus(r); };
    send(std::move(req));
}

// applyLogout is reached only for a successful reply of type "logout", because the conditions are
// tested left to right. When it answers true it has done the wipes, and those below are skipped.
void ConnectMgr::onSaveTempStatus(ConnReply& r) {
    // No settings popup to do it (a headless client): the account is gone all the same.
    if (r.ok() && eng::getText(r.result, "save_type") == "logout" && !replies().applyLogout()) {
        account().resetAllLocal();
        account().resetCustnoLocal();
    }
    hide();
}

void ConnectMgr::resetUser() {
    ConnRequest req = flat(flag::kResetUser);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onResetUser(r); };
    send(std::move(req));
}

// Follows the logout pattern: applyReset gets the first chance to wipe, and a failed request
// leaves local data alone.
void ConnectMgr::onResetUser(ConnReply& r) {
    if (r.ok() && !replies().applyReset()) {
        account().resetAllLocal();
        account().resetCustnoLocal();
    }
    hide();
}

// Sends the current purse along with the request for a transfer code.
void ConnectMgr::getDataCode() {
    ConnRequest req = flat(flag::kGetDataCode);
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onGetDataCode(r); };
    send(std::move(req));
}

void ConnectMgr::onGetDataCode(ConnReply& r) {
    // Only the account's rejection wipes it; a passing server error must not cost the progress.
    if (r.errcode == code::kAccountGone) {
        rejectAccount();
        return;
    }
    if (!r.ok()) {
        view().showMsg("network_err_continue");
    } else if (const std::string code = eng::getText(r.result, "data_code"); code.empty()) {
        // Nothing to show; the account stays as it is.
        view().showMsg("network_err_continue");
    } else {
        replies().applyDataCode(code);
    }
    hide();
}

// Redeems a code from getDataCode on this device, identified by its ids rather than by a customer
// number.
void ConnectMgr::setDataCode(const std::string& code) {
    ConnRequest req = flat(flag::kSetDataCode, false, false);
    req.body["code"] = code;
    req.body["adid"] = RunSettings::current().adId;
    req.body["device_id"] = RunSettings::current().deviceId;
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onSetDataCode(r); };
    send(std::move(req));
}

void ConnectMgr::onSetDataCode(ConnReply& r) {
    if (!r.ok()) {
        view().showMsg("err_data_code");
        hide();
        return;
    }
    const std::string custno = eng::getText(r.result, "custno");
    // The temporary user must be set before continueUserDataDB, which reads its number from there.
    // The nickname is left empty because this reply's is not read. The number is also saved as the
    // real one at once, before the game info arrives.
    account().setTempUser(custno, "");
    account().setCustno(custno);
    account().saveCustnoLocal();
    // The indicator stays up until the continue request is answered.
    continueUserDataDB();
}

} // namespace vn

// Version check, account and game-info requests, and the account's upkeep.
#include "AppLinks.h"
#include "Main.h"
#include "engine/device/Device.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

namespace {

// The ad settings' switches for the version check's optional members.
constexpr const char* kMojiseActive = "false";
constexpr const char* kAdsooActive = "false";

} // namespace

void ConnectMgr::chkVersion() {
    ++versionChecks_;
    if (verEnvelope_.is_null()) verEnvelope_ = {{"info", {{"gid", Main::GAME_ID}}}, {"value", eng::Json::object()}};
    eng::Json& info = verEnvelope_["info"];
    info["flag"] = "verchk";
    info["platform"] = Main::PLATFORM();
    info["pub"] = Main::GAME_PUB;
    eng::Json& value = verEnvelope_["value"];
    value["adid"] = Main::AD_ID();
    value["lang"] = Main::LANG();
    const eng::Device* device = AppLinks::getInstance().device;
    value["country"] = device ? device->regionCode() : std::string();
    value["ver"] = Main::GAME_VERSION();
    value["fcode"] = Main::VUVIDU_ID;
    // The offerwall bridge's Wi-Fi answer is not wired in; the server takes an empty one as absent.
    value["iswifi"] = "";
    if (std::string(kMojiseActive) == "true") value["mojise"] = "true";
    if (Main::PLATFORM() != Main::IOS) value["adsoo"] = kAdsooActive;

    ConnRequest req;
    req.flag = "verchk";
    req.page = ConnPage::Version;
    req.body = verEnvelope_;
    req.failKey = "network_err_exit";
    req.handler = [this](ConnReply& r) { onVersion(r); };
    send(std::move(req));
}

void ConnectMgr::onVersion(ConnReply& r) {
    // The store addresses first, so that the update message's button can open the store.
    iosUrl_ = eng::getText(r.result, "ios_url");
    moreUrl_ = eng::getText(r.result, "more_url");
    const eng::Json* verJson = eng::member(r.result, "version");
    const auto newest = verJson ? eng::numberOf(*verJson) : std::nullopt;
    if (newest && Main::GAME_VERSION() < *newest) {
        hide();
        view().showMsg("ver_err", eng::toText(*verJson));
    } else {
        applyVersion(r);
        if (account().loadCustnoLocal()) hide();
        else chkUserDataDB();
    }
    // Runs whether or not the application is too old.
    if (Main::PLATFORM() == Main::ANDROID && eng::getText(r.result, "adsoo") == "true" &&
        std::string(kAdsooActive) == "true")
        OfferwallMgr::getInstance().startadsoo();
}

void ConnectMgr::chkUserDataDB() {
    ConnRequest req = flat("chk_user_db", false, false);
    req.body["adid"] = Main::AD_ID();
    req.body["device_id"] = Main::DEVICE_ID();
    req.failKey = "network_err_exit";
    req.handler = [this](ConnReply& r) { onChkUserDB(r); };
    send(std::move(req));
}

void ConnectMgr::onChkUserDB(ConnReply& r) {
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
    if (png) req.img = eng::FilePart{"img", fileName, "image/png", std::move(*png)};
    return req;
}

} // namespace

void ConnectMgr::newUserDataDB(const std::string& nick, const std::string& fileName,
                               std::optional<std::vector<uint8_t>> png) {
    ConnRequest req = uploadRequest("new_user_db",
                                    {{"flag", "new_user_db"},
                                     {"adid", Main::AD_ID()},
                                     {"device_id", Main::DEVICE_ID()},
                                     {"fcode", Main::VUVIDU_ID},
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
    account().setCustno(eng::getText(r.result, "custno"));
    account().saveCustnoLocal();
    // The indicator stays up through the game info that follows.
    getGameInfo();
}

void ConnectMgr::saveUserNick(const std::string& nick, const std::string& fileName,
                              std::optional<std::vector<uint8_t>> png) {
    ConnRequest req = uploadRequest(
        "save_user_db",
        {{"flag", "save_user_db"}, {"t_custno", account().getCustno()}, {"fcode", Main::VUVIDU_ID}, {"t_nick", nick}},
        fileName, std::move(png));
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onSaveUserNick(r); };
    send(std::move(req));
}

void ConnectMgr::onSaveUserNick(ConnReply& r) {
    if (r.ok()) {
        account().setNick(eng::getText(r.result, "nick"));
        applyUserThumb(eng::getText(r.result, "user_thumb"));
    }
    hide();
}

void ConnectMgr::continueUserDataDB() {
    ConnRequest req = flat("continue_user_db_gameinfo", false, false);
    req.body["custno"] = account().tempCustno();
    req.body["platform"] = Main::PLATFORM();
    req.body["fcode"] = Main::VUVIDU_ID;
    req.failKey = "network_err_exit";
    req.handler = [this](ConnReply& r) { onGameInfo(r); };
    send(std::move(req));
}

void ConnectMgr::getGameInfo() {
    ConnRequest req = flat("gameinfo", true, false);
    req.body["platform"] = Main::PLATFORM();
    req.body["fcode"] = Main::VUVIDU_ID;
    req.indicator = Indicator::Caller;
    req.failKey = "network_err_exit";
    req.handler = [this](ConnReply& r) { onGameInfo(r); };
    send(std::move(req));
}

void ConnectMgr::onGameInfo(ConnReply& r) {
    if (r.errcode == "E1001") {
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
    if (r.flag == "continue_user_db_gameinfo") {
        account().setCustno(account().tempCustno());
        account().saveCustnoLocal();
    }
    if (user && eng::getText(*user, "remad") == "1") AdMgr::getInstance().setAdfree(true);
    // Player state, registries and boards; the title screen takes the indicator down.
    applyGameInfo(r);
}

void ConnectMgr::saveTempStatus(const std::string& saveType) {
    ConnRequest req = flat("save_temp_status");
    req.body["save_type"] = saveType;
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onSaveTempStatus(r); };
    send(std::move(req));
}

void ConnectMgr::onSaveTempStatus(ConnReply& r) {
    if (r.ok() && eng::getText(r.result, "save_type") == "logout") applyLogout(r);
    hide();
}

void ConnectMgr::resetUser() {
    ConnRequest req = flat("reset_user");
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onResetUser(r); };
    send(std::move(req));
}

void ConnectMgr::onResetUser(ConnReply& r) {
    if (r.ok()) applyReset(r);
    hide();
}

void ConnectMgr::getDataCode() {
    ConnRequest req = flat("get_data_code");
    withPurse(req);
    req.failKey = "network_err_continue";
    req.handler = [this](ConnReply& r) { onGetDataCode(r); };
    send(std::move(req));
}

void ConnectMgr::onGetDataCode(ConnReply& r) {
    // Only the account's rejection wipes it; a passing server error must not cost the progress.
    if (r.errcode == "E6001") {
        rejectAccount();
        return;
    }
    if (r.ok()) applyDataCode(r);
    else view().showMsg("network_err_continue");
    hide();
}

void ConnectMgr::setDataCode(const std::string& code) {
    ConnRequest req = flat("set_data_code", false, false);
    req.body["code"] = code;
    req.body["adid"] = Main::AD_ID();
    req.body["device_id"] = Main::DEVICE_ID();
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
    account().setTempUser(custno, "");
    account().setCustno(custno);
    account().saveCustnoLocal();
    // The indicator stays up until the continue request is answered.
    continueUserDataDB();
}

} // namespace vn

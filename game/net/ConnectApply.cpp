// Success steps of the replies whose targets are the player state, the registries, the boards,
// the screens and the popups. Each runs inside its flag's handler, before the indicator goes down.
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "net/ConnectMgr.h"
#include "screens/Intro.h"

namespace vn {

void ConnectMgr::applyVersion(ConnReply& r) {
    // The ad manager reads its own settings from the whole result.
    const eng::Json& res = r.result;
    const eng::Json* list = eng::member(res, "housead_list");
    HouseAdMgr::getInstance().init(list && list->is_array() ? *list : eng::Json::array(),
                                   eng::getText(res, "housead_path"),
                                   static_cast<int>(eng::getInt(res, "housead_time")),
                                   eng::getReal(res, "housealert_prob"));
    AdMgr::getInstance().init(res, main_, game_);
}

// Every step measures time against the server time, so it comes first; the item registry is
// filled before the animals, whose records take their item codes from it.
void ConnectMgr::applyGameInfo(ConnReply& r) {
    const eng::Json& res = r.result;
    const auto list = [&](const char* key) {
        const eng::Json* v = eng::member(res, key);
        return v && v->is_array() ? *v : eng::Json::array();
    };
    BoardMgr::getInstance().setSvrTime(eng::getInt(res, "svrtime"));
    const eng::Json* user = eng::member(res, "user_info");
    // May send shop_upgrade from inside this handler.
    DataMgr::getInstance().setUserInfo(r.flag, user && user->is_object() ? *user : eng::Json::object());
    ResourceMgr::getInstance().initData(list("res_list"));
    ItemMgr::getInstance().initItemData(list("item_list"));
    VuviduMgr::getInstance().initMyVuviduData(list("vuvidu_list"));
    VuviduMgr::getInstance().initHelperVuviduData(list("helper_list"));
    BoardMgr::getInstance().setNewList(list("new_list"));
    BoardMgr::getInstance().setNoticeData(list("notice"));
    // The title screen changes to the room and takes the indicator down then.
    if (intro_) intro_->chkAndGoGame();
}
void ConnectMgr::applyUserThumb(const std::string& thumb) { DataMgr::getInstance().setUserThumb(thumb); }
void ConnectMgr::applyRuby(const eng::Json& result) {
    if (const eng::Json* ruby = eng::member(result, "ruby")) DataMgr::getInstance().setUserRuby(eng::toInt(*ruby), true);
}
void ConnectMgr::applySaveOneVuvidu(ConnReply& r) {
    const eng::Json& res = r.result;
    VuviduMgr::getInstance().setVuviduStatusForIdx(static_cast<int>(eng::getInt(res, "idx")),
                                                   static_cast<int>(eng::getInt(res, "p_num")),
                                                   static_cast<int>(eng::getInt(res, "e_num")),
                                                   static_cast<int>(eng::getInt(res, "s_num")));
    SaveMgr::getInstance().saveUserdataLocal();
    SaveMgr::getInstance().saveVuviduLoacal();
}
void ConnectMgr::applyGetRank(ConnReply& r) { BoardMgr::getInstance().setRankList(r.result); }

} // namespace vn

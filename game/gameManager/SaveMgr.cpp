/*
 * Keeps the game's small records as JSON objects in private storage and the current account in
 * memory. Loads go through readObject, which turns a missing store, a missing file and a wrong
 * shape into the same empty answer. The progress savers collect their values from the data, feed,
 * animal and item managers at the moment of the call and refuse while the tutorial runs. Two wipes
 * end an account, one deleting progress files and the other forgetting who plays, and they set the
 * same reset flag to opposite values. Pictures and shared texts are handed on to ScreenshotSaver.
 */
#include "gameManager/SaveMgr.h"

#include <array>

#include "AppLinks.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/core/Clock.h"
#include "engine/storage/Storage.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/FeedMgr.h"
#include "gameManager/ScreenshotSaver.h"
#include "net/ConnectMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "gameManager/RoomView.h"
#include "util/EncDec.h"
#include "util/Saturate.h"

namespace vn {

SaveMgr& SaveMgr::getInstance() { return GameContext::current().get<SaveMgr>(); }

// The link may be null, so each user tests the pointer before touching a file.
eng::Storage* SaveMgr::storage() const { return AppLinks::getInstance().storage; }

// Before init has passed a room, or with a null one, this is false and the progress savers do
// write.
bool SaveMgr::tutorialRuns() const { return game_ && game_->tutorialRuns(); }

std::optional<eng::Json> SaveMgr::readObject(const std::string& name) const {
    eng::Storage* st = storage();
    if (!st) return std::nullopt;
    auto rec = st->readRecord(name);
    if (!rec || !rec->is_object()) return std::nullopt;
    return rec;
}

// False covers both a missing store and a failed write; callers cannot tell them apart.
bool SaveMgr::write(const std::string& name, const eng::Json& record) {
    eng::Storage* st = storage();
    return st && st->writeRecord(name, record);
}

// --- account

std::optional<eng::Json> SaveMgr::loadCustnoLocal() {
    auto rec = readObject(CUSTNO_FILE);
    const eng::Json* code = rec ? eng::member(*rec, "custno") : nullptr;
    // Without a usable code only the nickname changes, to a default in the player's language.
    // _custno keeps whatever it held.
    if (!code || !code->is_string()) {
        _nick = std::string(Main::LANG() == "ko" ? "동물누파" : "NUPA");
        return std::nullopt;
    }
    // The plain number goes to _custno only; the record returned still carries the encrypted text.
    // saveCustnoLocal writes the counterpart with encrypt0.
    _custno = EncDec::decrypt0(code->get<std::string>());
    return rec;
}

bool SaveMgr::saveCustnoLocal() {
    if (!_custno) return false;
    return write(CUSTNO_FILE, {{"custno", EncDec::encrypt0(*_custno)}});
}

bool SaveMgr::setNick(const std::optional<std::string>& nick) {
    if (!nick || nick->empty()) return false;
    _nick = nick;
    return true;
}

// The temporary account sits beside the current one: _custno and _nick stay as they are. Passing
// no number makes getTempUser answer none, even if a nickname was given.
void SaveMgr::setTempUser(std::optional<std::string> custno, std::optional<std::string> nick) {
    _temp_custno = std::move(custno);
    _temp_nick = std::move(nick);
}

std::optional<SaveMgr::TempUser> SaveMgr::getTempUser() const {
    if (!_temp_custno) return std::nullopt;
    return TempUser{*_temp_custno, _temp_nick.value_or("")};
}

// Deletes files only. The managers keep their values in memory, so a progress saver called
// afterwards creates its file anew from them. The maker, option, contest and account files are not
// in the list.
void SaveMgr::resetAllLocal() {
    _resetFlag = false;
    if (eng::Storage* st = storage())
        for (const std::string* name : {&USERDATA_FILE, &UPG_FILE, &VUVIDU_FILE, &NEWITEM_FILE, &SHOPGUIDE_FILE})
            st->remove(*name);
}

void SaveMgr::resetCustnoLocal() {
    // resetAllLocal lowers this flag, so the order of the two wipes decides its final value: it
    // stays raised only if this one runs last.
    _resetFlag = true;
    _temp_custno.reset();
    _temp_nick.reset();
    _custno.reset();
    _nick.reset();
    if (eng::Storage* st = storage()) st->remove(CUSTNO_FILE);
}

// --- progress files (held back while the tutorial runs)

std::optional<eng::Json> SaveMgr::loadUserdataLocal() const { return readObject(USERDATA_FILE); }

bool SaveMgr::saveUserdataLocal() {
    if (tutorialRuns()) return false;
    const DataMgr& d = DataMgr::getInstance();
    // Purse and feed objects share one record, so a single write replaces them together.
    return write(USERDATA_FILE, {{"gold", d.getUserGold()},
                                 {"feed", d.getUserFeed()},
                                 {"feedObj", FeedMgr::getInstance().getSaveObj().toJson()}});
}

std::optional<eng::Json> SaveMgr::loadMakerdataLocal() const { return readObject(MAKERDATA_FILE); }

bool SaveMgr::saveMakerdataLocal() {
    if (tutorialRuns()) return false;
    const DataMgr& d = DataMgr::getInstance();
    return write(MAKERDATA_FILE, {{"goldMakerT", d.getGoldMakerT()},
                                  {"feedMakerT", d.getFeedMakerT()},
                                  {"goldMakerX", d.getGoldMakerX()},
                                  {"goldMakerY", d.getGoldMakerY()},
                                  {"feedMakerX", d.getFeedMakerX()},
                                  {"feedMakerY", d.getFeedMakerY()}});
}

std::optional<eng::Json> SaveMgr::loadUserUpgrageLocal() const { return readObject(UPG_FILE); }

bool SaveMgr::saveUserUpgrageLoacal() {
    if (tutorialRuns()) return false;
    const DataMgr& d = DataMgr::getInstance();
    return write(UPG_FILE, {{"feedLv", d.getFeedLv()},
                            {"roomLv", d.getRoomLv()},
                            {"washLv", d.getWashLv()},
                            {"drugLv", d.getDrugLv()},
                            {"toyLv", d.getToyLv()},
                            {"feedMakerLv", d.getFeedMakerLv()},
                            {"goldMakerLv", d.getGoldMakerLv()}});
}

eng::Json SaveMgr::loadVuviduLocal() const {
    const auto rec = readObject(VUVIDU_FILE);
    const eng::Json* list = rec ? eng::member(*rec, "vuvidu_data") : nullptr;
    // A missing or misshapen list becomes an empty array, so a caller can loop over the result
    // without a check.
    if (!list || !list->is_array()) return eng::Json::array();
    return *list;
}

bool SaveMgr::saveVuviduLoacal() {
    if (tutorialRuns()) return false;
    return write(VUVIDU_FILE, {{"vuvidu_data", VuviduMgr::getInstance().getLocalSaveArray()}});
}

std::vector<int> SaveMgr::loadNewItemLocal() const {
    std::vector<int> out;
    const auto rec = readObject(NEWITEM_FILE);
    const eng::Json* list = rec ? eng::member(*rec, "item_data") : nullptr;
    if (!list || !list->is_array()) return out;
    // An entry that is no integer is skipped and the rest are kept: [3, "x", 5] loads as 3 and 5.
    for (const auto& v : *list)
        if (const auto n = eng::integerOf(v)) out.push_back(static_cast<int>(*n));
    return out;
}

bool SaveMgr::saveNewItemLoacal() {
    if (tutorialRuns()) return false;
    return write(NEWITEM_FILE, {{"item_data", ItemMgr::getInstance().getLocalSaveArray()}});
}

// --- files written regardless of the tutorial

std::optional<SaveMgr::SoundOption> SaveMgr::loadOptionLocal() const {
    const auto rec = readObject(OPTION_FILE);
    if (!rec) return std::nullopt;
    // A missing or non-numeric entry counts as on. A number is on only when it equals 1, so a
    // stored 0.5 loads as 0.
    const auto flag = [&](const char* key) {
        const eng::Json* v = eng::member(*rec, key);
        if (!v || !v->is_number()) return 1;
        return v->get<double>() == 1 ? 1 : 0;
    };
    return SoundOption{flag("sound"), flag("music")};
}

bool SaveMgr::saveOptionLocal() const {
    eng::Storage* st = storage();
    if (!st) return false;
    const SoundMgr& s = SoundMgr::getInstance();
    return st->writeRecord(OPTION_FILE, {{"sound", static_cast<double>(s.sVolume())},
                                         {"music", static_cast<double>(s.mVolume())}});
}

bool SaveMgr::loadNewGameLocal() const {
    const auto rec = readObject(NEWGAME_FILE);
    const eng::Json* ti = rec ? eng::member(*rec, "ti") : nullptr;
    // No record means nobody dismissed the promotion, so it may show.
    if (!ti) return true;
    const auto stored = eng::integerOf(*ti);
    // A time no clock can reach (a damaged file) counts as no dismissal.
    int64_t storedMs = 0;
    // The file holds seconds while localDate takes milliseconds, hence the factor of 1000 and the
    // overflow check on it.
    if (!stored || __builtin_mul_overflow(*stored, int64_t{1000}, &storedMs)) return true;
    // Only the day of the month is compared, as the promotion always did.
    const int64_t now = BoardMgr::getInstance().getSvrTime();
    // A dismissal stored on the 14th keeps the promotion away while the server's time still falls
    // on the 14th; on the 15th the days differ and it may show.
    return eng::localDate(storedMs).day != eng::localDate(satMul(now, 1000)).day;
}

bool SaveMgr::saveNewGameLoacal(bool keepAway) {
    // Keeping it away stores the current server time. Otherwise the file is removed, and
    // loadNewGameLocal then answers true for lack of a record.
    if (keepAway) return write(NEWGAME_FILE, {{"ti", BoardMgr::getInstance().getSvrTime()}});
    eng::Storage* st = storage();
    return st && st->remove(NEWGAME_FILE);
}

bool SaveMgr::saveContestGold(int64_t stake) { return write(CONTEST_FILE, {{"gold", stake}}); }

void SaveMgr::restoreContestGold() {
    eng::Storage* st = storage();
    // The file's existence marks an open stake. Removing it at the end keeps a later call from
    // crediting the same stake again.
    if (!st || !st->exists(CONTEST_FILE)) return;
    const auto rec = readObject(CONTEST_FILE);
    // An unreadable record counts as a stake of 0; its file is still removed below.
    const int64_t stake = rec ? eng::getInt(*rec, "gold") : 0;
    DataMgr::getInstance().incUserGold(stake);
    saveUserdataLocal();
    st->remove(CONTEST_FILE);
}

bool SaveMgr::isShopGuide() {
    eng::Storage* st = storage();
    // Without a store the answer is false, as if the guide had been seen.
    if (!st) return false;
    if (st->exists(SHOPGUIDE_FILE)) return false;
    // The integer 1, most significant byte first.
    const std::array<uint8_t, 4> marker{0, 0, 0, 1};
    // Only the file's existence is tested above, not these bytes. resetAllLocal deletes the
    // marker, after which the guide is due once more.
    st->writeBytes(SHOPGUIDE_FILE, marker);
    return true;
}

bool SaveMgr::hasScoreBoard() const {
    eng::Storage* st = storage();
    return st && st->exists(SCOREBOARD_FILE);
}

bool SaveMgr::saveScoreBoard() {
    eng::Storage* st = storage();
    const std::array<uint8_t, 3> marker{0x00, 0x01, '1'};
    return st && st->writeBytes(SCOREBOARD_FILE, marker);
}

namespace {
ScreenshotSaver& saver() {
    // The address is fetched through a callback at the time of sharing, so it follows the latest
    // reply. Every forwarder below goes through saver(), which sets the callback before the call
    // is passed on.
    ScreenshotSaver& s = ScreenshotSaver::getInstance();
    // The iOS share sheets link to the store address of the last version-check reply.
    s.iosUrl = [] { return ConnectMgr::getInstance().getIosUrl(); };
    return s;
}
} // namespace

std::string SaveMgr::saveFile(const eng::Bitmap& picture) { return saver().saveFile(picture); }
void SaveMgr::savePhotoAlbum(const eng::Bitmap& picture) { saver().savePhotoAlbum(picture); }
void SaveMgr::savePhotoAlbum(std::span<const uint8_t> jpeg) { saver().savePhotoAlbum(jpeg); }
void SaveMgr::shareImage(const eng::Bitmap& picture, const std::string& text) { saver().shareImage(picture, text); }
void SaveMgr::shareTxt(const std::string& text) { saver().shareTxt(text); }

} // namespace vn

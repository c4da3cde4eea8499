#pragma once
// The local store: the record files under fixed names in private storage, the two markers, the
// account of this run in memory, and the two wipes that end an account on this device.
// A file that exists but does not read as a record of the expected shape counts as absent.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/json/Json.h"

namespace eng {
class Storage;
}

namespace vn {

class PopupPort;
class RoomView;

class SaveMgr {
public:
    static inline const std::string CUSTNO_FILE = "com.ulo.nu.custno";
    static inline const std::string USERDATA_FILE = "com.ulo.nu.userdata";
    static inline const std::string MAKERDATA_FILE = "com.ulo.nu.makerdata";
    static inline const std::string UPG_FILE = "com.ulo.nu.upg";
    static inline const std::string VUVIDU_FILE = "com.ulo.nu.vuvidu";
    static inline const std::string OPTION_FILE = "com.ulo.nu.option";
    static inline const std::string NEWITEM_FILE = "com.ulo.nu.newitem";
    static inline const std::string NEWGAME_FILE = "com.ulo.nu.newgame";
    static inline const std::string CONTEST_FILE = "com.ulo.nu.contest";
    static inline const std::string SHOPGUIDE_FILE = "com.ulo.nu.shopguide";
    static inline const std::string SCOREBOARD_FILE = "com.ulo.ScoreBoard";

    struct SoundOption {
        int sound = 1;
        int music = 1;
    };
    struct TempUser {
        std::string custno;
        std::string nick;
    };

    static SaveMgr& getInstance();

    // The room screen whose tutorial flag holds back the progress writers.
    void init(RoomView* game) { game_ = game; }
    RoomView* room() const { return game_; }
    // While set, the progress files are not written and no level-up is reported.
    bool tutorialRuns() const;

    // Account of this run
    std::optional<eng::Json> loadCustnoLocal();
    bool saveCustnoLocal();
    const std::optional<std::string>& getCustno() const { return _custno; }
    void setCustno(std::optional<std::string> custno) { _custno = std::move(custno); }
    const std::optional<std::string>& getNick() const { return _nick; }
    // False (and no change) for none or an empty text.
    bool setNick(const std::optional<std::string>& nick);
    void setTempUser(std::optional<std::string> custno, std::optional<std::string> nick);
    std::optional<TempUser> getTempUser() const;
    bool getResetFlag() const { return _resetFlag; }
    void setResetFlag(bool flag) { _resetFlag = flag; }

    // Progress wipe: purse, levels, animals, new marks and the shop-guide marker.
    void resetAllLocal();
    // Customer-number wipe: forgets the account and deletes its file; sets the reset flag.
    void resetCustnoLocal();

    // Record files. Savers return whether the file was written (false while the tutorial
    // holds them back, or when the write failed).
    std::optional<eng::Json> loadUserdataLocal() const;
    bool saveUserdataLocal();
    std::optional<eng::Json> loadMakerdataLocal() const;
    bool saveMakerdataLocal();
    std::optional<eng::Json> loadUserUpgrageLocal() const;
    bool saveUserUpgrageLoacal();
    // The vuvidu_data list; empty without the file.
    eng::Json loadVuviduLocal() const;
    bool saveVuviduLoacal();
    std::optional<SoundOption> loadOptionLocal() const;
    bool saveOptionLocal() const;
    std::vector<int> loadNewItemLocal() const;
    bool saveNewItemLoacal();
    // True when the new-games promotion may show today.
    bool loadNewGameLocal() const;
    bool saveNewGameLoacal(bool keepAway);
    bool saveContestGold(int64_t stake);
    // Credits a stake left in the contest file: the purse is written before the file goes, so a
    // stop in between cannot lose it.
    void restoreContestGold();

    // First shop visit: true once (writing the marker), false while the marker exists.
    bool isShopGuide();
    // Rating prompt marker: "1" behind a 2-byte big-endian length.
    bool hasScoreBoard() const;
    bool saveScoreBoard();

    // Screenshots and sharing, carried out by ScreenshotSaver.
    std::string saveFile(const eng::Bitmap& picture);
    void savePhotoAlbum(const eng::Bitmap& picture);
    void savePhotoAlbum(std::span<const uint8_t> jpeg);
    void shareImage(const eng::Bitmap& picture, const std::string& text = "");
    void shareTxt(const std::string& text);

    // Reply steps of the account upkeep; logout and reset answer false without a settings popup.
    bool applyLogout(PopupPort* game);
    bool applyReset(PopupPort* game);
    void applyDataCode(const std::string& code, PopupPort* game);

private:
    friend class GameContext;
    SaveMgr() = default;
    eng::Storage* storage() const;
    std::optional<eng::Json> readObject(const std::string& name) const;
    bool write(const std::string& name, const eng::Json& record);

    std::optional<std::string> _custno;
    std::optional<std::string> _nick = std::string("동물누파");
    std::optional<std::string> _temp_custno;
    std::optional<std::string> _temp_nick;
    bool _resetFlag = false;
    RoomView* game_ = nullptr;
};

} // namespace vn

#pragma once
// The contest content: the species list of the game-info reply, the check that every species in a
// contest has its archive stored in its current version and exact size, the downloads of the
// missing ones one at a time behind this progress box, their loading into the contest's skeleton
// factory, and the helper animals' pictures kept in memory for the whole run. A download or load
// that fails drops the bad copy, shows "network_err_intro" and takes the player back to the room.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DisplaySingleton.h"
#include "engine/archive/ZipReader.h"
#include "engine/core/Bitmap.h"
#include "engine/core/Lifetime.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/json/Json.h"
#include "engine/text/TextField.h"
#include "events/PopupPort.h"
#include "events/ReplyViews.h"
#include "events/ViewListener.h"
#include "gameManager/ResourceData.h"

namespace eng {
class HttpClient;
struct HttpResponse;
class SkeletonFactory;
class Storage;
} // namespace eng

namespace vn {

class ItemBoxA;

class ResourceMgr : public eng::Sprite {
public:
    static inline const std::string FILE_PATH = "/android/nu/content/";
    static inline const std::string LOCAL_FOLDER = "content/";

    static ResourceMgr& getInstance();
    static std::unique_ptr<ResourceMgr> takeInstance();

    // Builds the hidden box and empties the download queue.
    void init(PopupPort* game, ContestView* contest);
    // The game-info reply's res_list; rows whose code, version or size cannot be used are left out.
    void initData(const eng::Json& rows);
    // The first row with that code, or null.
    const ResourceData* findData(const std::string& fcode) const;
    const std::vector<ResourceData>& vuviduList() const { return vCVuviduList; }

    // True when every listed species' local copy is present at its exact size; otherwise starts the
    // downloads and returns false. Codes without a row have nothing to download and are passed over.
    bool chkVuviduList(const std::vector<std::string>& codes);
    // Loads the local copies into the factory, then draws the contest.
    void getVuviduResource(eng::SkeletonFactory* factory, const std::vector<std::string>& codes);
    // True when the helper picture came from the cache at once; false when it was requested.
    bool setVuviduTexture(const std::string& fcode, int star, ItemBoxA* box);

    // Null: the client and storage of AppLinks.
    void setHttp(eng::HttpClient* http) { http_ = http; }
    void setStorage(eng::Storage* storage) { storage_ = storage; }
    // Caps on the archive and its entries, read in memory.
    void setArchiveLimits(eng::ArchiveLimits l) { limits_ = l; }

    // A plain code of letters and digits, and a finite version of plain decimal text.
    static bool validCode(const std::string& fcode);
    static std::optional<std::string> versionText(double cf_ver);
    // "A0005_contest_v2", or none for a row that cannot name a file.
    static std::optional<std::string> archiveName(const ResourceData& row);

    // State, for the screens and for checks.
    const std::deque<std::string>& downloadList() const { return downloadList_; }
    int downloadedNum() const { return downloadedNum_; }
    int totalDownloadNum() const { return totalDownloadNum_; }
    bool downloading() const { return inFlight_ != 0; }
    std::string progressText() const;
    eng::TextField* text() const { return msgTxt_; }
    size_t pendingHelpers() const { return downloadQueue.size(); }
    bool hasHelperPicture(const std::string& key) const { return vuviduBitmap.count(key) != 0; }

private:
    friend class DisplaySingleton<ResourceMgr>;
    struct PendingHelper {
        uint64_t id;
        std::string key;
        ItemBoxA* box;
        eng::LifetimeRef boxAlive;
    };

    ResourceMgr();
    eng::HttpClient* http() const;
    eng::Storage* storage() const;
    std::string contentUrl() const;
    void drawScreen();
    void setText();
    void startDownload();
    void onArchive(const std::string& code, const eng::HttpResponse& r);
    bool archiveUsable(const std::vector<uint8_t>& bytes) const;
    bool loadOne(eng::SkeletonFactory& factory, const ResourceData& row, const std::string& name);
    void hidePopup();
    // Drops what is queued, tells the player and goes back to the room.
    void fail();
    void onHelper(uint64_t id, std::optional<eng::Bitmap> picture);

    ViewLink<PopupPort> _game;
    ViewLink<ContestView> _inContest;
    eng::HttpClient* http_ = nullptr;
    eng::Storage* storage_ = nullptr;
    eng::ArchiveLimits limits_{16ull << 20, 8ull << 20, 64};

    std::vector<ResourceData> vCVuviduList;
    std::deque<std::string> downloadList_;
    int downloadedNum_ = 0;
    int totalDownloadNum_ = 0;
    uint64_t inFlight_ = 0;
    // Bumped by every check and failure, so a reply of an abandoned download is dropped.
    uint64_t generation_ = 0;

    std::map<std::string, eng::Bitmap> vuviduBitmap;
    std::vector<PendingHelper> downloadQueue;
    uint64_t nextHelper_ = 1;

    eng::Quad* backBox_ = nullptr;
    eng::Image* bg_ = nullptr;
    eng::TextField* msgTxt_ = nullptr;
};

} // namespace vn

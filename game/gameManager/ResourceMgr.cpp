/*
 * Brings contest species archives from the game host into local storage and from there into a
 * skeleton factory, and fetches helper pictures on the side. initData filters the content list,
 * and chkVuviduList queues the species whose stored file is missing or of another size.
 * startDownload and onArchive then take the queue one archive at a time until the contest can be
 * drawn. getVuviduResource loads the stored files afterwards. A generation counter, raised by a
 * new check and by fail, keeps late archive replies from counting.
 */
#include "gameManager/ResourceMgr.h"

#include <algorithm>
#include <cmath>

#include "AppLinks.h"
#include "Assets.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/picture/PictureLoader.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/storage/Storage.h"
#include "events/MsgPort.h"
#include "events/NavigationEvent.h"
#include "net/ConnectMgr.h"
#include "objects/ItemBoxA.h"

namespace vn {

namespace {

struct ResourceMgrHolder {
    DisplaySingleton<ResourceMgr> s;
};

// The entries an archive must hold. loadOne reads the same three by name, so a change here has to
// be made there too.
constexpr const char* kEntries[] = {"skeleton.xml", "texture.atf", "texture.xml"};
// Helper pictures are small portraits.
const eng::DecodeLimits kHelperLimits{2ull << 20, 1024ull * 1024, 1024};

} // namespace

ResourceMgr& ResourceMgr::getInstance() { return GameContext::current().get<ResourceMgrHolder>().s.instance(); }

// The caller becomes the owner of the display object, whereas getInstance only lends a reference.
std::unique_ptr<ResourceMgr> ResourceMgr::takeInstance() {
    return GameContext::current().get<ResourceMgrHolder>().s.take();
}

ResourceMgr::ResourceMgr() { setVisible(false); }

// An object set on this manager goes before the shared one from AppLinks. Both can be null, so the
// callers test the result.
eng::HttpClient* ResourceMgr::http() const { return http_ ? http_ : AppLinks::getInstance().http; }
eng::Storage* ResourceMgr::storage() const { return storage_ ? storage_ : AppLinks::getInstance().storage; }

std::string ResourceMgr::contentUrl() const { return ConnectMgr::getInstance().settings().gameHost + FILE_PATH; }

void ResourceMgr::init(PopupPort* game, ContestView* contest) {
    _game.set(game);
    _inContest.set(contest);
    drawScreen();
    setVisible(false);
    downloadList_.clear();
}

void ResourceMgr::drawScreen() {
    // init may run again on the same object; without this return a second run would add another
    // set of children.
    if (backBox_) return;
    auto dim = std::make_unique<eng::Quad>(960, 1600, 0x000000);
    // Half the size to the left and up puts the origin in the middle, so the scale tween in
    // startDownload grows the popup from its centre.
    dim->setPosition(-480, -800);
    dim->setAlpha(0.7);
    backBox_ = addChild(std::move(dim));
    auto panel = std::make_unique<eng::Image>(Assets::getPopupCommon().texture("msgPop0000"));
    panel->setPivot(panel->width() / 2, panel->height() / 2);
    panel->setTouchable(false);
    bg_ = addChild(std::move(panel));
    // Leaves 20 on each side of the panel, but never less than 200 by 100 for the text.
    const double w = std::max(bg_->width() - 40, 200.0), h = std::max(bg_->height() - 40, 100.0);
    auto text = std::make_unique<eng::TextField>(w, h, "", "Verdana", 18, 0x000000);
    text->setPosition(-w / 2, -h / 2);
    text->setHAlign(eng::HAlign::Center);
    text->setVAlign(eng::VAlign::Center);
    text->setTouchable(false);
    msgTxt_ = addChild(std::move(text));
}

// ---- species list

bool ResourceMgr::validCode(const std::string& fcode) {
    // The code becomes part of file names and addresses, so only 1 to 16 ASCII letters and digits
    // pass; a slash, dot or blank could name another place.
    if (fcode.empty() || fcode.size() > 16) return false;
    return std::all_of(fcode.begin(), fcode.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

std::optional<std::string> ResourceMgr::versionText(double cf_ver) {
    if (!std::isfinite(cf_ver) || cf_ver < 0 || cf_ver >= 1e9) return std::nullopt;
    std::string t = eng::shortestDecimal(cf_ver);
    // A number printed with an exponent or a sign is refused, since the text goes into the
    // archive's name.
    const bool plain = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    if (!plain || t.size() > 24) return std::nullopt;
    return t;
}

std::optional<std::string> ResourceMgr::archiveName(const ResourceData& row) {
    if (!validCode(row.fcode())) return std::nullopt;
    const auto ver = versionText(row.cf_ver());
    if (!ver) return std::nullopt;
    return row.fcode() + "_contest_v" + *ver;
}

void ResourceMgr::initData(const eng::Json& rows) {
    vCVuviduList.clear();
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        if (!row.is_object()) continue;
        // A version or size that is no number would read as 0 and name a file all the same.
        const eng::Json* code = eng::member(row, "fcode");
        const eng::Json* ver = eng::member(row, "cf_ver");
        const eng::Json* size = eng::member(row, "cf_size");
        const bool typed = code && code->is_string() && ver && eng::numberOf(*ver) && size && eng::numberOf(*size);
        ResourceData r = ResourceData::fromRow(row);
        // Rows that get past this test have an archive name and a positive size. The later code
        // relies on it: it dereferences archiveName of a listed row without a check and casts the
        // size to unsigned.
        if (!typed || !archiveName(r) || r.cf_size() <= 0) {
            eng::logWarn("content list: a row with an unusable code, version or size is left out");
            continue;
        }
        vCVuviduList.push_back(std::move(r));
    }
}

// With duplicate codes the first row wins. The pointer goes into vCVuviduList, so it must not be
// kept across initData, which refills the list.
const ResourceData* ResourceMgr::findData(const std::string& fcode) const {
    for (const auto& r : vCVuviduList)
        if (r.fcode() == fcode) return &r;
    return nullptr;
}

// ---- check and downloads

bool ResourceMgr::chkVuviduList(const std::vector<std::string>& codes) {
    eng::Storage* st = storage();
    // A new check replaces a download still running; its late reply must not count.
    if (inFlight_ && inFlight_ != UINT64_MAX)
        if (eng::HttpClient* client = http()) client->cancel(inFlight_);
    inFlight_ = 0;
    // onArchive is reached only by a reply whose number equals this one, so raising it shuts out
    // requests sent earlier.
    ++generation_;
    downloadList_.clear();
    for (const auto& code : codes) {
        const ResourceData* row = findData(code);
        if (!row) {
            // An unlisted species is passed over and does not hold up the others. A malformed code
            // is logged as "?" and not word for word.
            eng::logWarn("contest content: species " + (validCode(code) ? code : std::string("?")) + " is not listed");
            continue;
        }
        const std::string local = LOCAL_FOLDER + *archiveName(*row);
        const auto size = st ? st->fileSize(local) : std::nullopt;
        // Only the size is compared. A new version has another file name, so it counts as missing
        // even while the old archive is still stored.
        if (!size || static_cast<int64_t>(*size) != row->cf_size()) {
            // A species asked for twice is fetched once, which also keeps the total in the
            // progress text right.
            if (std::find(downloadList_.begin(), downloadList_.end(), code) == downloadList_.end())
                downloadList_.push_back(code);
        }
    }
    // True means all listed archives are in place and the caller can go on. False means downloads
    // have begun; drawContest follows after the last one, or fail leads back to the room.
    if (downloadList_.empty()) return true;
    downloadedNum_ = 0;
    totalDownloadNum_ = static_cast<int>(downloadList_.size());
    startDownload();
    return false;
}

std::string ResourceMgr::progressText() const {
    // The closing bracket is here and the opening one in the text below: 1 of 3 done reads
    // "Resource downloading (1/3)".
    const std::string count = std::to_string(downloadedNum_) + "/" + std::to_string(totalDownloadNum_) + ")";
    return (Main::LANG() == "ko" ? "리소스 다운로드 중 입니다. (" : "Resource downloading (") + count;
}

void ResourceMgr::setText() {
    if (msgTxt_) msgTxt_->setHtmlText(progressText());
}

void ResourceMgr::startDownload() {
    // The popup springs up for the first archive only; the following ones find it visible and
    // change just the text.
    if (!visible()) {
        setVisible(true);
        setScale(0.5);
        eng::Tweens::to(*this, 0.3, {.scale = 1}, eng::Easing::backOut);
    }
    setText();
    // The code stays at the front until its archive has been dealt with; onArchive compares its
    // reply with it.
    const std::string code = downloadList_.front();
    const ResourceData* row = findData(code);
    eng::HttpClient* client = http();
    if (!row || !client) {
        fail();
        return;
    }
    eng::HttpRequest req;
    req.url = contentUrl() + *archiveName(*row);
    // Nothing beyond the listed size is taken in.
    eng::HttpLimits hl = client->limits();
    hl.maxBodyBytes = std::min<uint64_t>(hl.maxBodyBytes, static_cast<uint64_t>(row->cf_size()));
    req.limits = hl;
    inFlight_ = client->send(
        std::move(req),
        [this, code, gen = generation_](const eng::HttpResponse& r) {
            if (gen == generation_) onArchive(code, r);
        },
        lifetimeRef());
    // UINT64_MAX marks a request that has no id to cancel; chkVuviduList and fail both leave it
    // out of their cancel calls.
    if (!inFlight_) inFlight_ = UINT64_MAX;  // the failure comes at the next poll
}

bool ResourceMgr::archiveUsable(const std::vector<uint8_t>& bytes) const {
    auto zip = eng::ZipReader::fromMemory(bytes, limits_);
    if (!zip) return false;
    // Each entry is read whole once, so the caps hold before anything is stored.
    for (const char* e : kEntries)
        if (!zip->read(e)) return false;
    return true;
}

void ResourceMgr::onArchive(const std::string& code, const eng::HttpResponse& r) {
    // Cleared first, so that fail does not try to cancel a request that has already ended.
    inFlight_ = 0;
    const ResourceData* row = findData(code);
    if (!r.ok || !row || downloadList_.empty() || downloadList_.front() != code) {
        if (!r.ok) eng::logWarn(std::string("contest content: download failed: ") + eng::httpErrorName(r.error));
        fail();
        return;
    }
    // What arrived must be the listed archive, whole.
    if (static_cast<int64_t>(r.body.size()) != row->cf_size() || !archiveUsable(r.body)) {
        eng::logWarn("contest content: archive of " + code + " is not usable");
        fail();
        return;
    }
    ++downloadedNum_;
    setText();
    if (eng::Storage* st = storage()) st->writeBytes(LOCAL_FOLDER + *archiveName(*row), r.body);
    // Taken off only now, because the checks above and startDownload both read the front.
    downloadList_.pop_front();
    if (!downloadList_.empty()) {
        startDownload();
        return;
    }
    // The popup goes before the contest is drawn, as nothing is left to report.
    hidePopup();
    if (PopupPort* game = _game.get()) game->drawContest();
}

void ResourceMgr::hidePopup() {
    // The tween has to stop first, or a pop-in still running would go on changing the scale set
    // below.
    eng::Tweens::killTweensOf(*this);
    setScale(1);
    setVisible(false);
}

void ResourceMgr::fail() {
    if (inFlight_ && inFlight_ != UINT64_MAX)
        if (eng::HttpClient* client = http()) client->cancel(inFlight_);
    inFlight_ = 0;
    // Together with the emptied queue this ends the whole batch: one bad archive also gives up
    // those still waiting.
    ++generation_;
    downloadList_.clear();
    hidePopup();
    msgPort().showMsg("network_err_intro");
    // The cover of the change into the contest is still up; the way back to the room takes it down.
    if (PopupPort* game = _game.get()) {
        NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"contestToGame", true}, true);
        game->changeScreen(nav);
    }
}

// ---- loading

bool ResourceMgr::loadOne(eng::SkeletonFactory& factory, const ResourceData& row, const std::string& name) {
    eng::Storage* st = storage();
    const auto size = st ? st->fileSize(name) : std::nullopt;
    // Size and cap are tested before reading, so an unfit file is never taken into memory.
    if (!size || static_cast<int64_t>(*size) != row.cf_size() || *size > limits_.maxArchiveBytes) return false;
    auto bytes = st->readBytes(name);
    if (!bytes) return false;
    auto zip = eng::ZipReader::fromMemory(std::move(*bytes), limits_);
    if (!zip) return false;
    const auto skeleton = zip->readText("skeleton.xml");
    const auto picture = zip->read("texture.atf");
    const auto atlas = zip->readText("texture.xml");
    if (!skeleton || !picture || !atlas) return false;
    if (!factory.addSkeleton(*skeleton, *picture, *atlas)) return false;
    // The contest actors need the species' own armature.
    return factory.hasArmature("A_" + row.fcode());
}

void ResourceMgr::getVuviduResource(eng::SkeletonFactory* factory, const std::vector<std::string>& codes) {
    // Without a factory there is nothing to load and the contest is drawn at once.
    if (factory) {
        for (const auto& code : codes) {
            const ResourceData* row = findData(code);
            if (!row) continue;
            const std::string name = LOCAL_FOLDER + *archiveName(*row);
            if (loadOne(*factory, *row, name)) continue;
            eng::logWarn("contest content: stored archive of " + code + " cannot be loaded and is removed");
            // With the file gone, the next chkVuviduList finds the species missing and downloads
            // it again.
            if (eng::Storage* st = storage()) st->remove(name);
            fail();
            // Returns before drawGame, so the contest is not drawn with a species that failed to
            // load.
            return;
        }
    }
    if (ContestView* contest = _inContest.get()) contest->drawGame();
}

// ---- helper pictures

bool ResourceMgr::setVuviduTexture(const std::string& fcode, int star, ItemBoxA* box) {
    if (!validCode(fcode) || star < 0 || star > 99) return false;
    // Code "AB" with star 3 gives "AB3", which is both the cache key and the picture's file name.
    const std::string key = fcode + std::to_string(star);
    // True means the picture was cached and the box, if any, already has it. False means it was
    // refused or is still on its way.
    if (auto it = vuviduBitmap.find(key); it != vuviduBitmap.end()) {
        if (box) box->setHelperImg(key, it->second);
        return true;
    }
    eng::HttpClient* client = http();
    if (!client) return false;
    const uint64_t id = nextHelper_++;
    // Queued before the load starts, because onHelper ignores an id it cannot find. Two requests
    // for one key before the picture arrives get an entry each, so both boxes are served.
    downloadQueue.push_back({id, key, box, box ? box->lifetimeRef() : eng::LifetimeRef{}});
    eng::PictureLoader(*client, kHelperLimits)
        .load(contentUrl() + key + ".png", lifetimeRef(), [this, id](eng::Bitmap b) { onHelper(id, std::move(b)); },
              [this, id] { onHelper(id, std::nullopt); });
    return false;
}

void ResourceMgr::onHelper(uint64_t id, std::optional<eng::Bitmap> picture) {
    auto it = std::find_if(downloadQueue.begin(), downloadQueue.end(), [id](const PendingHelper& p) { return p.id == id; });
    if (it == downloadQueue.end()) return;
    PendingHelper entry = std::move(*it);
    downloadQueue.erase(it);
    // A failed load leaves no cache entry, so a later request for the same key tries again.
    if (!picture) return;
    eng::Bitmap& kept = vuviduBitmap[entry.key];
    kept = std::move(*picture);
    // The picture is cached even when the box is gone; the lifetime reference is asked before the
    // raw pointer is used.
    if (entry.box && entry.boxAlive.alive()) entry.box->setHelperImg(entry.key, kept);
}

} // namespace vn

/*
 * Chooses one advertised title by weight, loads its picture, and shows it as a banner until a
 * timer or a caller hides it. init builds and shuffles the rows, creates the timer and calls show;
 * the picture arrives later in onPicture, which attaches the touch listener and starts the
 * countdown. The index set by show also tells bannerTouched which row was tapped. The optional
 * alert is separate from that choice and offers the first shuffled row.
 */
#include "manager/HouseAdMgr.h"

#include <cmath>

#include "AppLinks.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/input/TouchEvent.h"
#include "engine/native/NativeAlert.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTypes.h"
#include "net/ConnectMgr.h"
#include "util/LinkOpener.h"
#include "util/UloUtil.h"

namespace vn {

namespace {
struct HouseAdMgrHolder {
    DisplaySingleton<HouseAdMgr> s;
};
} // namespace

HouseAdMgr& HouseAdMgr::getInstance() { return GameContext::current().get<HouseAdMgrHolder>().s.instance(); }

// Ownership passes to the caller through the returned pointer, whereas getInstance only lends a
// reference.
std::unique_ptr<HouseAdMgr> HouseAdMgr::takeInstance() {
    return GameContext::current().get<HouseAdMgrHolder>().s.take();
}

HouseAdMgr::HouseAdMgr() { setVisible(false); }

std::vector<HouseAdRow> HouseAdMgr::buildRows(const eng::Json& list, const std::string& lang) {
    std::vector<HouseAdRow> rows;
    if (!list.is_array()) return rows;
    // Scores 3 and 1 give a sum of 4 and weights 0.75 and 0.25. If large scores overflow the sum
    // to infinity, every weight becomes 0, just as when there are no positive scores.
    double sum = 0;
    for (const eng::Json& e : list) {
        if (!e.is_object() || eng::getText(e, "code") == Main::GAME_ID) continue;
        const double score = eng::getReal(e, "score");
        HouseAdRow r{eng::getText(e, "code"), eng::getText(e, "url"), eng::getText(e, "img"),
                     eng::getText(e, lang == "ko" ? "title" : "title_e"), std::isfinite(score) && score > 0 ? score : 0};
        sum += r.weight;
        rows.push_back(std::move(r));
    }
    // With nothing to share the weights stay 0: no row is ever reached and the first one shows.
    for (HouseAdRow& r : rows) r.weight = sum > 0 && std::isfinite(sum) ? r.weight / sum : 0;
    return rows;
}

// With weights 0.75 and 0.25, r = 0.8 passes the first row (0.75) and stops at the second, where
// the sum is 1. Rounding can leave the total just under 1, so an r very near 1 may reach no row;
// `current` covers that case.
size_t HouseAdMgr::chooseRow(const std::vector<HouseAdRow>& rows, double r, size_t current) {
    double run = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        run += rows[i].weight;
        if (run >= r) return i;
    }
    return current;
}

std::string HouseAdMgr::clickReportUrl(const std::string& portalHost, const std::string& code, const std::string& kind,
                                       double ran, const std::string& platform) {
    // Only the code is URL-encoded. The kind and platform are appended as they are, so callers
    // must pass text that can stand in a query unescaped.
    std::string url = portalHost + CLICK_REPORT + "?gid=" + eng::urlEncode(code) + "&c_type=" + kind +
                      "&ran=" + eng::shortestDecimal(ran);
    if (!platform.empty()) url += "&platform=" + platform;
    return url;
}

void HouseAdMgr::sendClickReport(const std::string& code, const std::string& kind, eng::LifetimeRef owner) {
    eng::HttpClient* http = AppLinks::getInstance().http;
    if (!http) return;
    const std::string platform = kind == "banner" ? Main::PLATFORM() : "";
    const std::string url = clickReportUrl(ConnectMgr::getInstance().settings().portalHost, code, kind,
                                           UloUtil::gameRandom().nextDouble(), platform);
    http->get(url, [](const eng::HttpResponse&) {}, std::move(owner));
}

void HouseAdMgr::init(const eng::Json& list, const std::string& imageBase, int seconds, double alertProbability) {
    const std::string& lang = Main::LANG();
    rows_ = buildRows(list, lang);
    seconds_ = std::max(1, seconds);
    alertProbability_ = alertProbability;
    index_ = 0;
    imageBase_ = imageBase;
    UloUtil::shuffle(rows_);
    UloUtil::shuffle(rows_);
    // Must exist before show, because onPicture uses the timer without a null check. seconds_ is
    // already raised to at least 1 here.
    timer_ = std::make_unique<eng::RepeatingTimer>(seconds_);
    initialised_ = true;
    show();
    // The negated comparison also returns when the probability is not a number. With the default
    // of 0, no random value from 0 upwards lets the alert through.
    if (Main::debug() || rows_.empty() || !(alertProbability > UloUtil::gameRandom().nextDouble())) return;
    // Copied, because the answer comes later and a new init could have replaced rows_ by then. The
    // weights play no part here, so the alert may offer another title than the banner.
    const HouseAdRow first = rows_[0];
    const auto yes = [this, first] {
        sendClickReport(first.code, "alert", reports_.ref());
        LinkOpener::open(first.url);
    };
    if (lang == "ko") showAirAlert(first.title, "새로운 무료게임을 설치해 볼까요?", "네", yes, "아니오", {});
    else showAirAlert(first.title, "New free game ready. try it now?", "NO", {}, "YES", yes, false);
}

void HouseAdMgr::show() {
    if (rows_.empty() || !Main::adFlag()) return;
    // init sets index_ to 0, so with all weights at 0 the shuffle decides which row is shown.
    index_ = chooseRow(rows_, UloUtil::gameRandom().nextDouble(), index_);
    const HouseAdRow& row = rows_[index_];
    std::optional<PictureCache> cache;
    if (Main::PLATFORM() == Main::ANDROID)
        cache = PictureCache::inExternal(CACHE_FOLDER, "", PictureCache::Encoding::Png);
    loader_.load(imageBase_ + row.img, cache, row.img, [this](eng::Bitmap b) { onPicture(std::move(b)); });
    setVisible(true);
}

void HouseAdMgr::onPicture(eng::Bitmap picture) {
    eng::Texture tex = eng::Texture::fromBitmap(std::move(picture));
    // A banner already on display gets the new texture and keeps its listener; touchId_ is 0 while
    // no listener is attached, which prevents a second one.
    if (banner_) {
        banner_->setTexture(tex, true);
    } else {
        banner_ = addChild(std::make_unique<eng::Image>(tex));
    }
    if (!touchId_)
        touchId_ = banner_->addEventListener(eng::events::Touch, [this](eng::Event& e) {
            if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Began) bannerTouched();
        });
    // The countdown starts when the picture is there, so time spent loading does not shorten the
    // display. The callback is set each time because hide clears it.
    timer_->reset();
    timer_->onTick([this] { hide(); });
    timer_->start();
}

void HouseAdMgr::bannerTouched() {
    if (index_ >= rows_.size()) return;
    const HouseAdRow& row = rows_[index_];
    // Only links containing "market" are reported and opened unchanged. Other links get the
    // language added and open without a click report.
    if (row.url.find("market") != std::string::npos) {
        sendClickReport(row.code, "banner", reports_.ref());
        LinkOpener::open(row.url);
    } else {
        LinkOpener::open(LinkOpener::withLang(row.url, Main::LANG()));
    }
}

void HouseAdMgr::hide() {
    setVisible(false);
    if (timer_) {
        timer_->stop();
        timer_->onTick({});
    }
    // A picture still on its way is dropped: the banner is shown once a run.
    loader_.cancel();
    if (banner_) {
        // The listener goes before the child is removed, while banner_ still points to a live
        // image. Clearing both fields lets a later onPicture build a new banner and attach a new
        // listener.
        banner_->removeEventListener(eng::events::Touch, touchId_);
        touchId_ = 0;
        removeChild(banner_, true);
        banner_ = nullptr;
    }
}

void HouseAdMgr::showAirAlert(const std::string& title, const std::string& message, const std::string& firstLabel,
                              std::function<void()> firstAction, const std::string& secondLabel,
                              std::function<void()> secondAction, bool firstIsYes) {
    eng::AlertService* alerts = AppLinks::getInstance().alerts;
    if (!alerts) return;
    const eng::AlertRole firstRole = firstIsYes ? eng::AlertRole::Confirm : eng::AlertRole::Cancel;
    const eng::AlertRole secondRole = firstIsYes ? eng::AlertRole::Cancel : eng::AlertRole::Confirm;
    std::vector<eng::AlertButton> buttons{{firstLabel, firstRole}};
    if (!secondLabel.empty()) buttons.push_back({secondLabel, secondRole});
    alerts->show(
        title, message, std::move(buttons),
        [firstRole, first = std::move(firstAction), second = std::move(secondAction)](eng::AlertRole role) {
            // The answer is matched by role, not by position. For "NO" and "YES" with firstIsYes
            // false, the first role is Cancel, so a Confirm answer runs the second action. An
            // empty action does nothing.
            const auto& act = role == firstRole ? first : second;
            if (act) act();
        },
        lifetimeRef());
}

} // namespace vn

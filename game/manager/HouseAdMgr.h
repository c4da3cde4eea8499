#pragma once
// The house ad of the title screen: one banner of another title chosen by weight, shown for the
// seconds the version check sets, and now and then a native alert offering one of them. A tap on
// the banner, or Yes in the alert, reports the click to the portal and opens the title's link.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisplaySingleton.h"
#include "engine/anim/RepeatingTimer.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/json/Json.h"
#include "util/PictureFetch.h"

namespace vn {

struct HouseAdRow {
    std::string code, url, img, title;
    double weight = 0;
};

class HouseAdMgr : public eng::Sprite {
public:
    static inline const std::string CLICK_REPORT = "/minigame/house_icon_log.php";
    static inline const std::string CACHE_FOLDER = "com.ulo.housead/.img/";

    static HouseAdMgr& getInstance();
    static std::unique_ptr<HouseAdMgr> takeInstance();

    // list: the reply's housead_list (anything but an array counts as none); seconds below 1 count as 1.
    void init(const eng::Json& list, const std::string& imageBase, int seconds = 10, double alertProbability = 0);
    void show();
    void hide();
    // The platform's alert; the buttons in this order, each with its own action. The alert binds
    // buttons by meaning: firstIsYes false makes the first button the one that declines.
    void showAirAlert(const std::string& title, const std::string& message, const std::string& firstLabel,
                      std::function<void()> firstAction, const std::string& secondLabel = "",
                      std::function<void()> secondAction = {}, bool firstIsYes = true);

    // The kept entries (this title's own skipped) with their share of the summed scores; a score
    // that is no positive number counts 0, and when nothing is left to share every weight stays 0.
    static std::vector<HouseAdRow> buildRows(const eng::Json& list, const std::string& lang);
    // The first row whose running sum of weights reaches r; `current` when none does.
    static size_t chooseRow(const std::vector<HouseAdRow>& rows, double r, size_t current);
    // The portal's click report: gid, c_type and ran, and for banners the platform.
    static std::string clickReportUrl(const std::string& portalHost, const std::string& code, const std::string& kind,
                                      double ran, const std::string& platform = "");
    // Sends it with the game's random number; the reply is not read.
    static void sendClickReport(const std::string& code, const std::string& kind, eng::LifetimeRef owner);

    const std::vector<HouseAdRow>& rows() const { return rows_; }
    size_t shownRow() const { return index_; }
    int bannerSeconds() const { return seconds_; }
    double alertProbability() const { return alertProbability_; }
    const eng::Image* banner() const { return banner_; }
    bool initialised() const { return initialised_; }

private:
    friend class DisplaySingleton<HouseAdMgr>;
    HouseAdMgr();
    void onPicture(eng::Bitmap picture);
    void bannerTouched();

    std::vector<HouseAdRow> rows_;
    int seconds_ = 10;
    double alertProbability_ = 0;
    size_t index_ = 0;
    std::string imageBase_;
    PictureFetch loader_;
    eng::Image* banner_ = nullptr;
    uint64_t touchId_ = 0;
    std::unique_ptr<eng::RepeatingTimer> timer_;
    eng::Lifetime reports_;
    bool initialised_ = false;
};

} // namespace vn

#pragma once
// Stand-in for the house-ad banner: a hidden display object above the download box, holding the
// settings the version check hands it.
#include <string>

#include "DisplaySingleton.h"
#include "engine/display/Sprite.h"
#include "engine/json/Json.h"

namespace vn {

class HouseAdMgr : public eng::Sprite {
public:
    static HouseAdMgr& getInstance();
    static std::unique_ptr<HouseAdMgr> takeInstance();
    void hide() { setVisible(false); }
    // The banner rows, the base address of their pictures, the seconds each stays, the chance of
    // the house-ad alert.
    void init(const eng::Json& list, const std::string& path, int time, double alertProb) {
        list_ = list.is_array() ? list : eng::Json::array();
        path_ = path;
        time_ = time;
        alertProb_ = alertProb;
        initialised_ = true;
    }
    bool initialised() const { return initialised_; }
    const eng::Json& list() const { return list_; }
    const std::string& path() const { return path_; }
    int time() const { return time_; }
    double alertProb() const { return alertProb_; }

private:
    friend class DisplaySingleton<HouseAdMgr>;
    HouseAdMgr() { setVisible(false); }
    eng::Json list_ = eng::Json::array();
    std::string path_;
    int time_ = 0;
    double alertProb_ = 0;
    bool initialised_ = false;
};

} // namespace vn

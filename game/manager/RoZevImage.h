#pragma once
// The partner-install image ad: a dim layer over the whole stage, the partner's picture (from the
// private cache "com.ulo.rozev." + its file name, else the portal) and a close button at the
// picture's top-right corner. A touch on the picture of an install offer logs the click, opens the
// install page and arms the ad manager's install check; opening logs the view.
#include <cstdint>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/texture/Texture.h"
#include "util/PictureFetch.h"

namespace vn {

class RoZevImage : public eng::Sprite {
public:
    static inline const std::string CACHE_PREFIX = "com.ulo.rozev.";
    static inline const std::string PICTURE_PATH = "/upload/ad_ulo/";
    static inline const std::string STORE_LINK = "market://details?id=";
    static constexpr int TYPE_INSTALL = 1;

    explicit RoZevImage(eng::Texture closeBtn, std::string openSound = "", std::string closeSound = "");

    // rewardCode -1 stands for the type. The same file again changes nothing.
    void initData(const std::string& fname, const std::string& package, int type, const std::string& installLink = "",
                  int rewardCode = -1);
    void init();
    void hide();

    const std::string& package() const { return _package; }
    const std::string& fileName() const { return _fname; }
    int type() const { return _type; }
    int rewardCode() const { return _reward_code; }
    const eng::Image* picture() const { return _img; }
    eng::Button* closeButton() const { return _xBtn; }
    bool loading() const { return _loader.busy(); }
    bool pictureFromCache() const { return _loader.fromCache(); }

private:
    void onPicture(eng::Bitmap b);
    void onPictureTouched();
    void listen(bool on);

    eng::Quad* _qd = nullptr;
    eng::Button* _xBtn = nullptr;
    eng::Image* _img = nullptr;
    PictureFetch _loader;
    std::string _package;
    int _type = 0;
    std::string _fname;
    std::string _install_link;
    int _reward_code = -1;
    std::string _openSound, _closeSound;
    ListenerId xId_ = 0, imgId_ = 0;
};

} // namespace vn

#pragma once
// One banner row of the new-games list: its picture for the language (from the external cache on
// Android when it is there), the NEW mark on the list's first entry, and a tap that opens the
// title's store page. A vertical move of 5 points or more is a scroll and opens nothing.
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/input/TouchEvent.h"
#include "util/PictureFetch.h"

namespace vn {

class NewGameObj : public eng::Sprite {
public:
    static constexpr double ROW_W = 364, ROW_H = 182, TAP_SLOP = 5;
    static inline const std::string PICTURE_PATH = "/minigame/vedevo/";
    static inline const std::string CACHE_FOLDER = "com.ulo.nu/.img/";
    static inline const std::string CACHE_PREFIX = "com.ulo.newgame.";

    NewGameObj(int position, std::string appId, const std::string& imgK, const std::string& imgE,
               const std::string& imgJ);

    // The picture name a language shows: Korean img_k, Japanese img_j (img_e when empty), else img_e.
    static std::string pictureFor(const std::string& lang, const std::string& imgK, const std::string& imgE,
                                  const std::string& imgJ);
    void linkMarket();
    void destroy();

    int position() const { return position_; }
    const std::string& appId() const { return appId_; }
    const std::string& picture() const { return picture_; }
    const eng::Image* image() const { return image_; }
    bool hasNewMark() const { return newMark_ != nullptr; }
    bool pictureFromCache() const { return loader_.fromCache(); }

private:
    void load();
    void onPicture(eng::Bitmap b);
    void onTouch(eng::TouchEvent& t);

    int position_;
    std::string appId_;
    std::string picture_;
    eng::Quad* rect_ = nullptr;
    eng::Image* image_ = nullptr;
    eng::Image* newMark_ = nullptr;
    PictureFetch loader_;
    bool loadAsked_ = false;
    double touchY_ = 0;
    ListenerId touchId_ = 0;
};

} // namespace vn

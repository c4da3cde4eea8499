#pragma once
// The image notices of a run, shown one after another over a dimmed stage: each picture has a
// close button at its top-right corner, and a touch on the picture runs the notice's action (an
// offerwall, the shop or a link) and moves on. After the last one the popup releases its pieces.
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/texture/Texture.h"
#include "ui/PopBase.h"
#include "util/PictureFetch.h"

namespace vn {

class Game;

class PopImgNotice : public PopBase {
public:
    static inline const std::string CACHE_PREFIX = "com.ulo.notice.";
    static inline const std::string PICTURE_PATH = "/upload/notice/";

    PopImgNotice(Game* game, eng::Texture closeBtn, std::string openSound = "", std::string closeSound = "");

    void initData(std::string imageFile, std::string action);
    void init() override;
    void hide(bool reopen = true) override;

    // What is left to show, the notice on screen and its pieces (checks).
    size_t queued() const { return queue_ ? queue_->size() : 0; }
    const std::deque<std::pair<std::string, std::string>>* queue() const { return queue_ ? &*queue_ : nullptr; }
    const std::string& currentFile() const { return file_; }
    const std::string& currentAction() const { return action_; }
    const eng::Image* picture() const { return picture_; }
    eng::Button* closeButton() const { return xBtn_; }
    bool ended() const { return ended_; }
    bool pictureFromCache() const { return loader_.fromCache(); }
    bool loading() const { return loader_.busy(); }

private:
    void onPicture(eng::Bitmap b);
    void runAction(const std::string& action);
    void listen(bool on);
    void placeClose(double x, double y);

    eng::Texture closeTex_;
    std::string openSound_, closeSound_;
    eng::Quad* dim_ = nullptr;
    eng::Button* xBtn_ = nullptr;
    eng::Image* picture_ = nullptr;
    std::optional<std::deque<std::pair<std::string, std::string>>> queue_;
    std::string file_, action_;
    PictureFetch loader_;
    ListenerId xId_ = 0, pictureId_ = 0;
    bool ended_ = false;
};

} // namespace vn

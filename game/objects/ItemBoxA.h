#pragma once
// The contest entry's animal box: one animal's picture (the own species from the game's pictures,
// another species from a picture fetched on demand), its level, star grade and item, and while
// the animal rests after a contest a cover with the count-down and a release button. A fetched
// picture is taken only while the box still shows the animal it was asked for.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Bitmap.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace vn {

class NumObj;
class VuviduData;

class ItemBoxA : public eng::Sprite {
public:
    static constexpr int POS_SELECTED = 0;   // an entrant slot
    static constexpr int POS_LIST = 1;       // a box of the candidate list

    // onRelease: the release button was pressed (with this box, its animal and price).
    explicit ItemBoxA(int pos = POS_LIST, std::function<void(ItemBoxA&)> onRelease = {});
    ~ItemBoxA() override;

    // Shows an animal, or empties the box with none.
    void initVuvidu(std::shared_ptr<VuviduData> v);
    // Refreshes the rest clock (every frame while shown in the list).
    void update();
    void selectBox(bool selected);
    const std::shared_ptr<VuviduData>& getVuviduData() const { return vuvidu_; }
    int pos() const { return pos_; }
    int64_t leftT() const { return leftT_; }
    int price() const { return price_; }

    // The key (species code and star grade) of the helper animal now shown; empty for none.
    void showHelper(std::string key);
    const std::string& helperKey() const { return key_; }
    // A fetched helper picture: shown when the box still shows that key.
    void setHelperImg(const std::string& key, const eng::Bitmap& picture);
    // The helper picture when one is shown, else null.
    eng::Image* helperImage() const;
    int picturesTaken() const { return taken_; }
    void dispose() override;

    // Parts, for checks.
    eng::MovieClip* background() const { return bg_; }
    eng::MovieClip* ownPicture() const { return own_; }
    eng::MovieClip* equipment() const { return eqp_; }
    eng::MovieClip* starMark() const { return star_; }
    eng::Image* levelMark() const { return lvMark_; }
    NumObj* levelNum() const { return lvNum_; }
    eng::Sprite* restLayer() const { return rest_; }
    eng::Button* releaseButton() const { return release_; }
    // Hours, minutes and seconds of the clock.
    int clockPart(int i) const;

private:
    void setClock();

    int pos_;
    std::function<void(ItemBoxA&)> onRelease_;
    std::shared_ptr<VuviduData> vuvidu_;
    int64_t leftT_ = 0;
    int price_ = 0;
    std::string key_;
    int taken_ = 0;

    eng::MovieClip* bg_ = nullptr;
    eng::MovieClip* own_ = nullptr;
    eng::Image* helper_ = nullptr;
    eng::MovieClip* eqp_ = nullptr;
    eng::Image* lvMark_ = nullptr;
    NumObj* lvNum_ = nullptr;
    eng::MovieClip* star_ = nullptr;
    eng::Sprite* rest_ = nullptr;
    eng::Button* release_ = nullptr;
    NumObj* clock_[3] = {nullptr, nullptr, nullptr};
    ListenerId releaseId_ = 0;
};

} // namespace vn

/*
 * Fills a small information panel from the game's managers. Two groups, one for the selected
 * animal and one for feed, are built once on the same spot, and the mode string decides which is
 * visible and which one update() refills. Any other mode hides both and makes update() do nothing.
 */
#include "objects/RoomStatusObj.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduMgr.h"
#include "objects/ani/VuviduAni.h"

namespace vn {

namespace {
// Hands the object to its parent, which owns it from then on, and returns a plain pointer for
// later updates. Callers add backgrounds first so that numbers are drawn over them.
template <class T>
T* place(eng::Sprite& parent, std::unique_ptr<T> obj, double x, double y) {
    obj->setPosition(x, y);
    obj->setTouchable(false);
    return parent.addChild(std::move(obj));
}

// Paused because the frame stands for a language and grade or level, chosen by the update methods,
// and must not play on.
std::unique_ptr<eng::MovieClip> label(const std::string& stem) {
    auto c = std::make_unique<eng::MovieClip>(Assets::getGame().getTextures(stem));
    c->pause();
    return c;
}
} // namespace

RoomStatusObj::RoomStatusObj() {
    setTouchable(false);
    eng::TextureAtlas& atlas = Assets::getGame();
    vuviduSp_ = place(*this, std::make_unique<eng::Sprite>(), 0, 0);
    place(*vuviduSp_, std::make_unique<eng::Image>(atlas.texture("charInfoBgB0000")), 0, 0);
    const auto stat = [] { return std::make_unique<NumObj>(4, NumObj::GWSS, false, NumObj::LEFT); };
    pNum_ = place(*vuviduSp_, stat(), 38, 8);
    eNum_ = place(*vuviduSp_, stat(), 98, 8);
    sNum_ = place(*vuviduSp_, stat(), 163, 8);
    goldNum_ = place(*vuviduSp_, std::make_unique<NumObj>(5, NumObj::GWSS, false, NumObj::RIGNT), 38, 31);
    goldTxt_ = place(*vuviduSp_, label("goldInfoTxt"), goldNum_->x() + goldNum_->width() + 2, 31);

    feedSp_ = place(*this, std::make_unique<eng::Sprite>(), 0, 0);
    place(*feedSp_, std::make_unique<eng::Image>(atlas.texture("feedInfoBg0000")), 0, 0);
    feedLvTxt_ = place(*feedSp_, label("feedLvTxt"), 8, 10);
    feedNum_ = place(*feedSp_, std::make_unique<NumObj>(5, NumObj::GWSS, false, NumObj::RIGNT), 75, 10);
    feedTxt_ = place(*feedSp_, label("feedInfoTxt"), feedNum_->x() + feedNum_->width() + 2, 10);
    setStatusMode(RoomMgr::ROOM_MODE);
}

// Picks the block of label frames: Korean 0, Japanese 2, and 1 for every other language.
int RoomStatusObj::langIndex() {
    const std::string& lang = Main::LANG();
    return lang == "ko" ? 0 : lang == "ja" ? 2 : 1;
}

void RoomStatusObj::setStatusMode(const std::string& mode) {
    // Stored before update(), which branches on it.
    mode_ = mode;
    vuviduSp_->setVisible(mode == RoomMgr::VUVIDU_MODE);
    feedSp_->setVisible(mode == RoomMgr::FEED_MODE);
    update();
}

void RoomStatusObj::update() {
    if (mode_ == RoomMgr::VUVIDU_MODE) updateVuvidu();
    else if (mode_ == RoomMgr::FEED_MODE) updateFeed();
}

void RoomStatusObj::updateVuvidu() {
    const VuviduAni* selected = VuviduMgr::getInstance().getSelectedVuvidu();
    // Without a selection or its data the panel keeps the numbers it last showed.
    if (!selected) return;
    const auto data = selected->getVuviduData();
    if (!data) return;
    const int lv = data->lv();
    int64_t p = 0, e = 0, s = 0;
    // At level 0 or below the three stats stay 0, and an item's bonus is not counted either.
    if (lv > 0) {
        p = data->p_num();
        e = data->e_num();
        s = data->s_num();
        // An index above 0 names an item whose stats are added to the animal's own; if the lookup
        // finds none, the bare stats are shown.
        if (data->item_idx() > 0) {
            if (const auto item = ItemMgr::getInstance().getItemDataAsIdx(data->item_idx())) {
                p += item->p_num();
                e += item->e_num();
                s += item->s_num();
            }
        }
    }
    pNum_->setNum(p);
    eNum_->setNum(e);
    sNum_->setNum(s);
    goldNum_->setNum(lv > 0 ? InGameConst::at(InGameConst::GOLD_MAKE_MAX, lv) : 0);
    // The grade is asked for level 1 at least, even where the gold shown is 0 for a lower level.
    const int grade = VuviduMgr::getStarForLevel(std::max(lv, 1));
    // Each language takes a tenth of the maximum level in frames, one per grade. If the maximum
    // were 50, grade 2 in Japanese would be frame 2 + 2 * 50 / 10 = 12.
    goldTxt_->setCurrentFrame(grade + langIndex() * InGameConst::VUVIDU_MAX_LEVEL / 10);
    goldTxt_->setX(goldNum_->x() + goldNum_->width() + 2);
}

void RoomStatusObj::updateFeed() {
    // The clamp keeps both the table lookup and the frame numbers below within the upgrade levels.
    const int lv = std::clamp(DataMgr::getInstance().getFeedLv(), 1, InGameConst::ROOM_MAX_UPGRADE);
    feedNum_->setNum(InGameConst::at(InGameConst::FEED_CHARGE_AMOUNT, lv));
    feedLvTxt_->setCurrentFrame(lv - 1);
    // One frame per level in each language block: level 3 is frame 2 in Korean and 2 +
    // ROOM_MAX_UPGRADE in the block after it.
    feedTxt_->setCurrentFrame(lv - 1 + langIndex() * InGameConst::ROOM_MAX_UPGRADE);
    feedTxt_->setX(feedNum_->x() + feedNum_->width() + 2);
}

} // namespace vn

#pragma once
// The small square box of one animal or one item in the lists of the item popups: picture, level,
// star or grade mark, and the marks a list needs (check box, chosen mark, new and worn badges,
// the locked look). It keeps the record it shows so that a list can read back what was tapped;
// the owning popup listens to touches on it.
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace vn {

class ItemData;
class NumObj;
class VuviduData;

class ItemBoxS : public eng::Sprite {
public:
    static constexpr int TYPE_VUVIDU = 0;
    static constexpr int TYPE_ITEM = 1;
    // Background frames.
    static constexpr int BG_NORMAL = 0, BG_CHOSEN = 1, BG_WORN_ELSEWHERE = 2, BG_LOCKED = 3;

    explicit ItemBoxS(int type);

    int type() const { return type_; }

    // Animal boxes.
    void initVuvidu(std::shared_ptr<VuviduData> data);
    // Item boxes: the background and the worn badge stay as they were (chkEqp or selectItem follow).
    void initItem(std::shared_ptr<ItemData> item);
    // The my-items grid's selection.
    void selectItemEqp(bool on);
    // A chosen evolution partner or enhancement material.
    void selectItem(bool on);
    // Item boxes: the worn badge, and the background by who wears the item.
    void chkEqp(const VuviduData* wearer);
    void setEqpAlpha(double alpha);
    void setLock(bool on);
    bool getLock() const { return lock_; }
    void setNew(bool on);

    const std::shared_ptr<VuviduData>& getVuviduData() const { return vuvidu_; }
    const std::shared_ptr<ItemData>& getItemData() const { return item_; }
    void dispose() override;

    // Parts, for checks.
    eng::MovieClip* bg() const { return bg_; }
    eng::MovieClip* picture() const { return img_; }
    eng::MovieClip* equipment() const { return eqp_; }
    eng::MovieClip* starMark() const { return star_; }
    eng::Image* levelMark() const { return lvMark_; }
    NumObj* levelNum() const { return lvNum_; }
    eng::Image* checkBox() const { return chkBox_; }
    eng::Image* checkMark() const { return chkMark_; }
    eng::Image* newMark() const { return newMark_; }
    eng::Image* eqpMark() const { return eqpMark_; }

private:
    void showLevel(bool on);

    int type_;
    bool lock_ = false;
    std::shared_ptr<VuviduData> vuvidu_;
    std::shared_ptr<ItemData> item_;
    eng::MovieClip* bg_ = nullptr;
    eng::MovieClip* img_ = nullptr;
    eng::MovieClip* eqp_ = nullptr;
    eng::MovieClip* star_ = nullptr;
    eng::Image* lvMark_ = nullptr;
    NumObj* lvNum_ = nullptr;
    eng::Image* chkBox_ = nullptr;
    eng::Image* chkMark_ = nullptr;
    eng::Image* newMark_ = nullptr;
    eng::Image* eqpMark_ = nullptr;
};

} // namespace vn

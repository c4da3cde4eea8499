#pragma once
// The large frame that presents one animal or one item: the reveal's card, the evolution slots and
// the enhancement target. Its type, fixed at construction, decides which parts it has. It never
// reacts to touches and holds no records.
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace vn {

class ItemData;
class NumObj;
class VuviduData;

class ItemBoxB : public eng::Sprite {
public:
    static constexpr int TYPE_NEW = 0;
    static constexpr int TYPE_EVOL = 1;
    static constexpr int TYPE_ITEM = 2;
    // Declared for the collection book; such a box has no parts.
    static constexpr int TYPE_COLLECT = 3;

    explicit ItemBoxB(int type);
    int type() const { return type_; }

    // TYPE_NEW and TYPE_EVOL; none (the empty slot) only for TYPE_EVOL.
    void initVuvidu(const VuviduData* data);
    // TYPE_NEW and TYPE_ITEM; none leaves the box as it was.
    void initItem(const ItemData* item);
    void chkMarkVisible(bool on);
    void setLv(int lv);

    // Parts (null where the type has none), for checks.
    eng::Image* bg() const { return bg_; }
    eng::Image* emptyMark() const { return empty_; }
    eng::MovieClip* vuviduPicture() const { return vuvidu_; }
    eng::MovieClip* eqp() const { return eqp_; }
    eng::MovieClip* itemPicture() const { return item_; }
    eng::Image* levelMark() const { return lvMark_; }
    NumObj* levelNum() const { return lvNum_; }
    eng::MovieClip* starMark() const { return star_; }
    eng::Image* checkMark() const { return chk_; }

private:
    void draw();

    int type_;
    eng::Image* bg_ = nullptr;
    eng::Image* empty_ = nullptr;
    eng::MovieClip* vuvidu_ = nullptr;
    eng::MovieClip* eqp_ = nullptr;
    eng::MovieClip* item_ = nullptr;
    eng::Image* lvMark_ = nullptr;
    NumObj* lvNum_ = nullptr;
    eng::MovieClip* star_ = nullptr;
    eng::Image* chk_ = nullptr;
};

} // namespace vn

#pragma once
// The frame of a collection book: title, caption, a count bar, three tabs (animals, items, care)
// and an empty list. Built with the room's popups; nothing in the game opens it yet, and its
// tabs, bar and list carry no content.
#include <vector>

#include "engine/display/Button.h"
#include "objects/ScrollSprite.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class ItemBoxB;
class NumBarObj;

class PopCollect : public PopBase {
public:
    explicit PopCollect(Game* game);

    void drawScreen() override;
    void destroy() override;
    void init() override;
    void hide(bool reopen = true) override;

    // Parts, for checks.
    eng::Button* closeButton() const { return xBtn_; }
    eng::Button* vuviduButton() const { return vuviduBtn_; }
    eng::Button* itemButton() const { return itemBtn_; }
    eng::Button* careButton() const { return careBtn_; }
    NumBarObj* bar() const { return bar_; }
    ScrollSprite* list() const { return scSp_; }

private:
    eng::Button *xBtn_ = nullptr, *vuviduBtn_ = nullptr, *itemBtn_ = nullptr, *careBtn_ = nullptr;
    NumBarObj* bar_ = nullptr;
    ScrollSprite* scSp_ = nullptr;
    ScrollSprite::Rows rows_;
    std::vector<ItemBoxB*> boxes_;
    ListenerId closeId_ = 0;
};

} // namespace vn

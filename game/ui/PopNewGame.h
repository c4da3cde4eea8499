#pragma once
// The new-games popup: the maker's other titles as a vertical list of banners with store links,
// and a box that keeps it away for the rest of the day. Opened by the room's first entry of a run
// and from settings; every closing releases its contents, the next opening draws them anew.
#include <vector>

#include "engine/display/Button.h"
#include "engine/json/Json.h"
#include "objects/ScrollSprite.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class NewGameObj;

class PopNewGame : public PopBase {
public:
    static constexpr double LIST_X = 58, LIST_Y = 113, LIST_W = 370, LIST_H = 485;

    explicit PopNewGame(Game* game);

    void drawScreen() override;
    void destroy() override;
    void init() override;
    void hide(bool reopen = true) override;

    // The entries that become rows, as (position in the walked list, entry): this title's own and
    // those without pictures are left out; on iOS the list is walked by new_score, then fcode,
    // both highest first.
    static std::vector<std::pair<int, eng::Json>> listed(const eng::Json& newList, const std::string& platform);

    bool checked() const { return checked_; }
    const std::vector<NewGameObj*>& rows() const { return objs_; }
    ScrollSprite* list() const { return scSp_; }
    eng::Button* closeButton() const { return xBtn_; }
    eng::Button* checkBox() const { return chkBtn_; }

private:
    void releaseRows();
    void setCheckPicture();

    bool checked_ = false;
    ScrollSprite* scSp_ = nullptr;
    eng::Button* xBtn_ = nullptr;
    eng::Button* chkBtn_ = nullptr;
    std::vector<NewGameObj*> objs_;
    ScrollSprite::Rows rows_;
    ListenerId xId_ = 0, chkId_ = 0;
};

} // namespace vn

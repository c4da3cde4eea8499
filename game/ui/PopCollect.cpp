/*
 * Builds the book's frame once, opens it with a single close listener and takes it down again.
 * drawScreen makes the pieces, init shows them and attaches the listener, hide detaches it, and
 * destroy hides the book first if it is still open, while the button is there to detach from. The
 * display tree owns the pieces; the pointers here are set in drawScreen and cleared in destroy.
 */
#include "ui/PopCollect.h"

#include <memory>

#include "Assets.h"
#include "Game.h"
#include "engine/display/Image.h"
#include "manager/SoundMgr.h"
#include "objects/ItemBoxB.h"
#include "objects/StatusObj.h"

namespace vn {

namespace {

std::unique_ptr<eng::Button> tab(const std::string& stem, double x, double y) {
    auto btn = std::make_unique<eng::Button>(Assets::getPopupGame().texture(stem + Assets::langFrame()));
    btn->setScaleWhenDown(0.9);
    btn->setPosition(x, y);
    return btn;
}
} // namespace

PopCollect::PopCollect(Game* game) : PopBase(game, true) {}

void PopCollect::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();

    const auto titles = game1.getTextures("collTitleTxt");
    // Without a title frame an empty texture is passed, since front() must not be called on an
    // empty vector.
    xBtn_ = addTitledPanel(titles.empty() ? eng::Texture{} : titles.front());
    addPicture(game2.texture("wBoxB0000"), 34, 230, 412, 390);
    eng::Image* caption = addPicture(game1.texture("collTxt" + Assets::langFrame()), 0, 172);
    caption->setX(240 - caption->width() / 2);

    auto bar = std::make_unique<NumBarObj>();
    bar->setPosition(240 - bar->width() / 2, 204);
    bar->setTouchable(false);
    bar_ = addChild(std::move(bar));

    vuviduBtn_ = addChild(tab("collVuviduBtn", 34, 636));
    itemBtn_ = addChild(tab("collDecoBtn", 175, 636));
    careBtn_ = addChild(tab("collCareBtn", 316, 636));

    auto list = std::make_unique<ScrollSprite>();
    list->setPosition(40, 240);
    scSp_ = addChild(std::move(list));
    rows_.clear();
    boxes_.clear();
    // The list is given the address of rows_, which is why destroy calls disposeData before it
    // clears the rows.
    scSp_->initData(&rows_, eng::Rect{0, 0, 400, 370}, ScrollSprite::COL);
    setVisible(false);
}

void PopCollect::destroy() {
    if (!isDrawn()) return;
    if (visible()) hide(false);
    if (scSp_) scSp_->disposeData();
    rows_.clear();
    boxes_.clear();
    removeChildren(true);
    xBtn_ = vuviduBtn_ = itemBtn_ = careBtn_ = nullptr;
    bar_ = nullptr;
    scSp_ = nullptr;
    markDrawn(false);
}

void PopCollect::init() {
    drawScreen();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    PopBase::init();
    // closeId_ stays set while the book is open, so a second init adds no second listener that
    // would play the click and hide twice.
    if (!closeId_)
        closeId_ = xBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) {
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
            hide();
        });
}

void PopCollect::hide(bool) {
    PopBase::hide(false);   // nothing waits for the book
    if (closeId_ && xBtn_) xBtn_->removeEventListener(eng::events::Triggered, closeId_);
    closeId_ = 0;
}

} // namespace vn

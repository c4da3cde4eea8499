/*
 * Shows the help topics of the current language as rows in a scrolling list. drawScreen builds the
 * frame, the rows and the close button once and leaves them hidden; init opens them for an
 * optional topic, hide ends the rows' and the list's session but keeps the parts, and destroy
 * takes everything down so that drawScreen can build it again.
 */
#include "ui/PopHelp.h"

#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/display/Image.h"
#include "manager/SoundMgr.h"
#include "ui/HelpTopics.h"
#include "ui/PopHelpObj.h"

namespace vn {

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kFrameX = 22, kFrameY = 90, kFrameW = 436, kFrameH = 600;

} // namespace

PopHelp::PopHelp(Game* game) : PopBase(game, true) {}

void PopHelp::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();

    addBackdrop(0.7);
    addPicture(game2.texture("popBgB0000"), kFrameX, kFrameY, kFrameW, kFrameH);
    addPicture(game2.texture("wBoxB0000"), LIST_X - 8, LIST_Y - 8, LIST_W + 16, LIST_H + 16);
    eng::Image* titleBg = addPicture(game2.texture("titleBg0000"), 0, kFrameY + 10);
    // The title pictures are centred on x 240 after being added, since their width comes from the
    // texture.
    titleBg->setX(240 - titleBg->width() / 2);
    eng::Image* title = addPicture(game1.texture("helpTitleTxt" + Assets::langFrame()), 0, kFrameY + 18);
    title->setX(240 - title->width() / 2);

    auto list = std::make_unique<ScrollSprite>();
    list->setPosition(LIST_X, LIST_Y);
    scSp_ = addChild(std::move(list));
    objs_.clear();
    rows_.clear();
    for (const HelpTopic& t : HelpTopics::forLang(Main::LANG())) {
        auto* row = scSp_->adopt(std::make_unique<PopHelpObj>(this, t.title, t.text, t.key));
        // Both vectors hold the same rows: objs_ for this class's calls, rows_ for the list, which
        // receives its address.
        objs_.push_back(row);
        rows_.push_back(row);
    }
    scSp_->initData(&rows_, eng::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::COL);

    auto x = std::make_unique<eng::Button>(game1.texture("xBtn0000"));
    x->setScaleWhenDown(0.9);
    // The button reaches 6 points past the frame's top right corner: its right edge is at 464, its
    // top at 84.
    x->setPosition(kFrameX + kFrameW - x->width() + 6, kFrameY - 6);
    xBtn_ = addChild(std::move(x));
    setVisible(false);
}

void PopHelp::destroy() {
    if (!isDrawn()) return;
    // Hiding comes first because hide still uses the rows, the list and the button. The list's
    // data is released before rows_ is cleared, and the pointers are nulled once the children are
    // gone.
    if (visible()) hide(false);
    for (PopHelpObj* row : objs_) row->destroy();
    if (scSp_) scSp_->disposeData();
    objs_.clear();
    rows_.clear();
    removeChildren(true);
    scSp_ = nullptr;
    xBtn_ = nullptr;
    markDrawn(false);
}

void PopHelp::init(std::optional<std::string> topic) {
    topic_ = std::move(topic);
    PopBase::init();   // drawn, on the popup stack, shown; no opening animation
    // The list and then the rows are initialised before the update, so that it works on the rows
    // as set for this topic.
    scSp_->init(true);
    for (PopHelpObj* row : objs_) row->init(topic_);
    scSp_->update(false, true);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    // A second init while open keeps the existing listener, so one tap closes once.
    if (!xId_)
        xId_ = xBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) {
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
            hide();
        });
    setVisible(true);
}

void PopHelp::hide(bool) {
    if (isDrawn()) {
        for (PopHelpObj* row : objs_) row->destroy();
        scSp_->destroy();
        if (xId_) xBtn_->removeEventListener(eng::events::Triggered, xId_);
    }
    // Zero lets the next init register the close listener again.
    xId_ = 0;
    // The argument is ignored; the base always gets false.
    PopBase::hide(false);
}

void PopHelp::updateSp() {
    if (scSp_) scSp_->update(false, true);
}

} // namespace vn

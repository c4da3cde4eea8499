/*
 * Runs the open and close cycle that the popups share, and counts its steps. init builds the
 * contents through the virtual drawScreen, enters the popup in the host's stack if it registers,
 * and shows it. hide leaves the stack and makes it invisible but keeps the contents, which stay
 * until destroy. The frame helpers place their pieces in coordinates whose horizontal middle is
 * 240.
 */
#include "ui/PopBase.h"

#include <memory>

#include "Assets.h"
#include "Game.h"
#include "engine/display/Quad.h"

namespace vn {

PopBase::PopBase(Game* game, bool registers, Reopen reopen) : game_(game), registers_(registers), reopen_(reopen) {
    setVisible(false);
    // Joining the stage builds the contents only if they were never released. After a destroy,
    // joining again does nothing and the next init rebuilds them.
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) {
        if (!drawn_ && destroyCount_ == 0) drawScreen();
    });
}

void PopBase::drawScreen() { markDrawn(true); }

// Repeating the current state changes nothing, so the counters count real changes and not calls.
void PopBase::markDrawn(bool drawn) {
    if (drawn == drawn_) return;
    drawn_ = drawn;
    ++(drawn ? drawCount_ : destroyCount_);
}

void PopBase::addBackdrop(double alpha) {
    auto back = std::make_unique<eng::Quad>(960, 1600, 0x000000);
    back->setPosition(-240, -400);
    back->setAlpha(alpha);
    addChild(std::move(back));
}

eng::Button* PopBase::addLargeFrame(const std::string& titleStem) {
    constexpr double x = -6, y = 75, w = 492, h = 650;
    addBackdrop(0);
    addPicture(Assets::getPopupGame2().texture("popBgB0000"), x, y, w, h);
    eng::Image* title = addPicture(Assets::getPopupGame().texture(titleStem + Assets::langFrame()), 0, y + 14);
    title->setX(240 - title->width() / 2);
    auto back = std::make_unique<eng::Button>(Assets::getPopupGame().texture("backBtn0000"));
    back->setScaleWhenDown(0.9);
    back->setPosition(x + 16, y + 10);
    return addChild(std::move(back));
}

eng::Image* PopBase::addPicture(const eng::Texture& tex, double x, double y, double w, double h) {
    auto img = std::make_unique<eng::Image>(tex);
    // Both sizes must be positive; with just one given, the picture keeps its natural size.
    if (w > 0 && h > 0) img->setSize(w, h);
    img->setPosition(x, y);
    img->setTouchable(false);
    return addChild(std::move(img));
}

eng::Button* PopBase::addTitledPanel(const eng::Texture& title) {
    eng::TextureAtlas& game2 = Assets::getPopupGame2();
    addBackdrop(0.7);
    addPicture(game2.texture("popBgB0000"), PANEL_X, PANEL_Y, PANEL_W, PANEL_H);
    eng::Image* ribbon = addPicture(game2.texture("titleBg0000"), 0, PANEL_Y + 10);
    ribbon->setX(240 - ribbon->width() / 2);
    eng::Image* name = addPicture(title, 0, 0);
    name->setPosition(240 - name->width() / 2, ribbon->y() + (ribbon->height() - name->height()) / 2);
    auto x = std::make_unique<eng::Button>(Assets::getPopupGame().texture("xBtn0000"));
    x->setScaleWhenDown(0.9);
    x->setPosition(PANEL_X + PANEL_W - 62, PANEL_Y + 8);
    return addChild(std::move(x));
}

void PopBase::destroy() {
    if (!drawn_) return;
    drawn_ = false;
    ++destroyCount_;
    removeChildren(true);
}

void PopBase::init() {
    drawScreen();
    ++openCount_;
    if (registers_ && game_) game_->pushCustomPop(this);
    setVisible(true);
}

void PopBase::hide(bool reopen) {
    ++closeCount_;
    // With Flag, hide(true) passes true and hide(false) passes false; None and Always ignore the
    // argument.
    const bool passed = reopen_ == Reopen::Always || (reopen_ == Reopen::Flag && reopen);
    if (registers_ && game_) game_->popCustomPop(this, passed);
    setVisible(false);
}

} // namespace vn

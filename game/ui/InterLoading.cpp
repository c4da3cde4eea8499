/*
 * Covers the screen with a loading picture and a random tip; init fades it in, and hide fades it
 * out and then destroys it.
 */
#include "ui/InterLoading.h"

#include <memory>

#include "Assets.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "ui/LoadingTips.h"

namespace vn {

InterLoading::InterLoading() {
    setVisible(false);
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { drawScreen(); });
}

void InterLoading::drawScreen() {
    // The tip field is the last part made, so it also marks the drawing as done.
    if (tipTxt_) return;
    eng::TextureAtlas& atlas = Assets::getPopupCommon();
    auto bg = std::make_unique<eng::Image>(atlas.texture("interBg0000"));
    bg->setSize(480, 800);
    addChild(std::move(bg));
    const char* titleName = Main::LANG() == "ko" ? "interTxt0000" : Main::LANG() == "ja" ? "interTxt0002" : "interTxt0001";
    auto title = std::make_unique<eng::Image>(atlas.texture(titleName));
    title->setPivot(title->width() / 2, title->height() / 2);
    title->setPosition(240, 400);
    title->setTouchable(false);
    addChild(std::move(title));
    auto tipBg = std::make_unique<eng::Image>(atlas.texture("tipBg0000"));
    tipBg->setPosition(15, 614);
    tipBg->setTouchable(false);
    addChild(std::move(tipBg));
    const bool ja = Main::LANG() == "ja";
    auto text = std::make_unique<eng::TextField>(330, 60, "팁", ja ? "" : "Verdana", ja ? 16 : 20, 0xFFFFFF, true);
    text->setPosition(90, 620);
    text->setAutoScale(true);
    text->setTouchable(false);
    tipTxt_ = addChild(std::move(text));
    setVisible(false);
}

void InterLoading::init() {
    drawScreen();
    // A hide still waiting from before would otherwise destroy the popup just shown again.
    hideCall_.cancel();
    setVisible(true);
    setAlpha(0);
    eng::Tweens::to(*this, 0.15, {.alpha = 1});
    const auto& tips = loadingTips(Main::LANG());
    // With 10 tips a roll of 0.37 gives index 3. The bound on the next line catches an index equal
    // to the size; the list must hold at least one tip.
    const auto i = static_cast<size_t>(eng::Random::global().nextDouble() * static_cast<double>(tips.size()));
    tip_ = tips[i < tips.size() ? i : tips.size() - 1];
    tipTxt_->setText(tip_);
}

void InterLoading::hide() {
    eng::Tweens::to(*this, 0.15, {.alpha = 0});
    // The delay equals the fade time, so destroy comes when the picture has faded out.
    hideCall_ = eng::Tweens::delayedCall(0.15, [this] { destroy(); }, lifetimeRef());
}

} // namespace vn

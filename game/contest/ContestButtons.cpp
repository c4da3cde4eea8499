/*
 * Keeps a frame countdown for each button and shows it through the face's clip, the tint and the
 * press scale. After build and connect, the game reports a use through actionUsed or powerUsed and
 * calls tick once per moving frame until the countdown is back at 0. The buttons belong to the
 * parent sprite. release still takes listeners off them, so it must run before the parent deletes
 * them.
 */
#include "contest/ContestButtons.h"

#include <algorithm>

#include "contest/ContestHud.h"
#include "gameManager/DataMgr.h"

namespace vn {

using namespace contesthud;

void ContestButtons::build(eng::Sprite& to, eng::TextureAtlas& atlas, const std::string& actionStem,
                           NumObj::Style countStyle, int actionMax, int powerMax) {
    // tick divides by these, so they are at least 1.
    actionMax_ = std::max(1, actionMax);
    powerMax_ = std::max(1, powerMax);
    actionT_ = powerT_ = 0;
    power_ = makeButton(to, atlas, "powerBtn", 10, 600, &powerClip_);
    count_ = addPowerCount(*power_, countStyle);
    action_ = makeButton(to, atlas, actionStem, 370, 600, &actionClip_);
    power_->setScaleWhenDown(1);
    action_->setScaleWhenDown(1);
    setPowerNum();
    action_->setTint(0xFFFFFF);
}

// Old listeners go first, so connecting twice does not double a tap. Cooldowns do not detach the
// handlers; a handler that must refuse a tap during one has to check actionT or powerT.
void ContestButtons::connect(bool on, std::function<void()> onAction, std::function<void()> onPower) {
    if (!action_ || !power_) return;
    unlisten(action_, actionId_);
    unlisten(power_, powerId_);
    if (!on) {
        action_->setScaleWhenDown(1);
        power_->setScaleWhenDown(1);
        return;
    }
    actionId_ = onPress(*action_, std::move(onAction));
    powerId_ = onPress(*power_, std::move(onPower));
    action_->setScaleWhenDown(actionT_ == 0 ? 0.95 : 1);
    power_->setScaleWhenDown(DataMgr::getInstance().getPowerup() > 0 && powerT_ == 0 ? 0.95 : 1);
}

void ContestButtons::actionUsed() {
    if (!action_) return;
    actionT_ = actionMax_;
    setClipTop(actionClip_, action_, action_->face()->height());
    action_->setScaleWhenDown(1);
    action_->setTint(kDark);
}

void ContestButtons::powerUsed() {
    if (!power_) return;
    powerT_ = powerMax_;
    setClipTop(powerClip_, power_, power_->face()->height());
    DataMgr::getInstance().incPower(-1);
    setPowerNum();
    // Must follow setPowerNum, which resets the tint to white. With no power-ups left the button
    // stays grey and is not darkened.
    if (DataMgr::getInstance().getPowerup() > 0) power_->setTint(kDark);
    power_->setScaleWhenDown(1);
}

void ContestButtons::setPowerNum() {
    if (!count_ || !power_) return;
    const int n = DataMgr::getInstance().getPowerup();
    count_->setNum(std::clamp(n, 0, 99));
    power_->setDesaturated(n <= 0);
    if (n <= 0) power_->setScaleWhenDown(1);
    power_->setTint(0xFFFFFF);
}

void ContestButtons::tick(bool playing) {
    if (actionT_ > 0 && action_) {
        --actionT_;
        // With a face 80 high, 25 of 100 frames left put the top at 20, so the lower 60 show.
        setClipTop(actionClip_, action_, action_->face()->height() * actionT_ / actionMax_);
        if (actionT_ == 0) {
            action_->setTint(0xFFFFFF);
            if (playing) action_->setScaleWhenDown(0.95);
        }
    }
    if (powerT_ > 0 && power_) {
        --powerT_;
        setClipTop(powerClip_, power_, power_->face()->height() * powerT_ / powerMax_);
        // Without power-ups the finished cooldown leaves the button grey and at press scale 1.
        if (powerT_ == 0 && DataMgr::getInstance().getPowerup() > 0) {
            power_->setTint(0xFFFFFF);
            if (playing) power_->setScaleWhenDown(0.95);
        }
    }
}

void ContestButtons::release() {
    connect(false, nullptr, nullptr);
    action_ = power_ = nullptr;
    actionClip_ = powerClip_ = nullptr;
    count_ = nullptr;
    actionT_ = powerT_ = 0;
    actionId_ = powerId_ = 0;
}

double ContestButtons::actionClipTop() const { return clipTop(actionClip_); }
double ContestButtons::powerClipTop() const { return clipTop(powerClip_); }

} // namespace vn

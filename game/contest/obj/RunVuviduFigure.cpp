// The runner's look: its children, the species figure with skins, eyes and equipment, its body
// animations and its teardown.
#include <memory>

#include "Assets.h"
#include "contest/obj/ContestBarObj.h"
#include "contest/obj/RunVuvidu.h"
#include "engine/anim/Juggler.h"
#include "engine/particles/GpuCheck.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/AniMgr.h"
#include "gameManager/ResourceData.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"

namespace vn {

namespace {

// The pivot sits in the middle, so position and scale act around the picture's centre. The caller
// receives ownership.
std::unique_ptr<eng::Image> centred(const std::string& picture) {
    auto img = std::make_unique<eng::Image>(Assets::getContestRun().texture(picture));
    img->setPivot(img->width() / 2, img->height() / 2);
    img->setTouchable(false);
    return img;
}

} // namespace

RunVuvidu::RunVuvidu(std::shared_ptr<VuviduData> data, int idx, std::string nick, RunRace& race)
    : race_(race), data_(std::move(data)), nick_(std::move(nick)) {
    _vuviduIdx = idx;
    _m = DEFAULT_M;
    setTouchable(false);
    // Children are built when the runner is added to a parent, not in the constructor. The target
    // check skips events meant for another object, and built_ keeps a second adding from building
    // twice.
    addEventListener(eng::events::Added, [this](eng::Event& e) {
        if (e.target == this && !built_) build();
    });
}

// The shadow comes first because setFigure() looks up its index to place the figure. The runner is
// left standing with _moveFlag off until init() is called. resetJumpTime() takes a number from the
// race's random source, so the order in which runners are built affects later draws.
void RunVuvidu::build() {
    built_ = true;
    auto shadow = centred("shadow0000");
    shadow->setVisible(false);
    shadow_ = addChild(std::move(shadow));
    setFigure(data_);
    auto ice = centred("ice0000");
    ice->setScale(1.2);
    ice->setY(-40);
    ice->setVisible(false);
    ice_ = addChild(std::move(ice));
    auto label = std::make_unique<ContestBarObj>(nickText(), _vuviduIdx == 0);
    label->setPosition(0, -140);
    label_ = addChild(std::move(label));
    resetStamina(false);
    label_->setNick(nickText());
    fx_.build(*this);
    ani("d");
    _moveFlag = false;
    _jumpFlag = false;
    _spurtFlag = false;
    _eff1T = _eff2T = 0;
    pathCnt_ = 0;
    _changeTi = 0;
    resetJumpTime();
    _vx = _vy = 0;
    _powerT = 0;
}

eng::DisplayObject* RunVuvidu::figureDisplay() const { return figure_.display(); }

void RunVuvidu::setFigure(std::shared_ptr<VuviduData> data) {
    data_ = std::move(data);
    // Just above the shadow, also when rebuilt at a relay.
    const size_t at = shadow_ ? static_cast<size_t>(getChildIndex(shadow_) + 1) : 0;
    figure_.show(*this, data_.get(), _vuviduIdx == 0, at);
    if (label_) label_->setNick(nickText());
}

void RunVuvidu::eyeAni(const std::string& name) { figure_.eyeAni(name); }

void RunVuvidu::ani(const std::string& name) {
    // The name is also state: finished() is true exactly while it is "act", so starting another
    // animation ends the finished state.
    _aniType = name;
    figure_.ani(name);
}

void RunVuvidu::changeDir(bool left) { figure_.changeDir(left); }

// Level 12 with the nick "Bo" gives "LV.12  Bo"; without data the level shows as 0.
std::string RunVuvidu::nickText() const {
    return "LV." + std::to_string(data_ ? data_->lv() : 0) + "  " + nick_;
}

void RunVuvidu::cancelCalls() {
    landCall_.cancel();
    iceCall_.cancel();
    popupCall_.cancel();
    arrowCall_.cancel();
}

void RunVuvidu::destroy() {
    // Pending calls use the figure and effects, so they are cancelled before those are released.
    // With data_ empty, a later init() returns at once.
    cancelCalls();
    data_.reset();
    figure_.release(*this);
    fx_.release();
}

void RunVuvidu::dispose() {
    cancelCalls();
    RunHitObj::dispose();
}

} // namespace vn

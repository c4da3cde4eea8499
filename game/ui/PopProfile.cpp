#include "ui/PopProfile.h"

#include <memory>

#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"
#include "net/ConnectMgr.h"

namespace vn {

PopProfile::PopProfile() { setVisible(false); }

void PopProfile::drawScreen() {
    if (drawn_) return;
    drawn_ = true;
    auto panel = std::make_unique<eng::Quad>(400, 300, 0xfff4dc);
    panel->setPosition(pivotX() - 200, pivotY() - 150);
    addChild(std::move(panel));
    auto text = std::make_unique<eng::TextField>(380, 60, "PopProfile", "Verdana", 22, 0x5a3a1a, true);
    text->setPosition(pivotX() - 190, pivotY() - 30);
    text->setHAlign(eng::HAlign::Center);
    text->setTouchable(false);
    addChild(std::move(text));
    addEventListener(eng::events::Touch, [this](eng::Event& e) {
        if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Ended) confirm();
    });
}

void PopProfile::init() {
    drawScreen();
    setVisible(true);
}

void PopProfile::destroy() {
    if (!drawn_) return;
    drawn_ = false;
    removeEventListeners(eng::events::Touch);
    removeChildren(true);
    setVisible(false);
}

void PopProfile::confirm() {
    if (submit_) submit_("Nupa", FILE_NAME, std::nullopt);
    else ConnectMgr::getInstance().newUserDataDB("Nupa", FILE_NAME, std::nullopt);
}

} // namespace vn

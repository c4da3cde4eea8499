#include "ui/PopExit.h"

#include "AppLinks.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/device/Device.h"
#include "engine/display/Stage.h"

namespace vn {

PopExit& PopExit::getInstance() { return GameContext::current().get<PopExit>(); }

void PopExit::open() {
    if (open_) return;
    open_ = true;
    if (eng::Stage* st = AppLinks::getInstance().stage) {
        const double w = x_ * 2.0, h = y_ * 2.0;
        dim_ = st->overlay()->addRect({0, 0, w, h}, 0x000000, 0.6);
        st->overlay()->setModal(dim_, true);
    }
    if (main_) main_->touchableGame(false);
}

void PopExit::close() {
    if (!open_) return;
    open_ = false;
    if (eng::Stage* st = AppLinks::getInstance().stage) st->overlay()->remove(dim_);
    dim_ = 0;
    if (main_) main_->touchableGame(true);
}

void PopExit::exitFunc() {
    if (eng::Device* d = AppLinks::getInstance().device) d->quit();
}

} // namespace vn

#include "engine/native/ToastOverlay.h"

#include "engine/display/Quad.h"
#include "engine/native/DeviceServicesStandIn.h"
#include "engine/native/ExtensionHost.h"
#include "engine/text/TextField.h"

namespace eng {
namespace {
constexpr double kMargin = 40, kHeight = 56, kFromBottom = 120;
} // namespace

ToastOverlay::ToastOverlay(const ExtensionHost& host, double stageWidth, double stageHeight) : host_(host) {
    setTouchable(false);
    setVisible(false);
    const double w = stageWidth - 2 * kMargin;
    // On a stage 800 high the band starts at 800 - 120 - 56 = 624.
    setPosition(kMargin, stageHeight - kFromBottom - kHeight);
    band_ = addChild(std::make_unique<Quad>(w, kHeight, 0x202020));
    band_->setAlpha(0.85);
    text_ = addChild(std::make_unique<TextField>(w - 16, kHeight, "", "Verdana", 16, 0xFFFFFF));
    text_->setX(8);
    text_->setAutoScale(true);
    addEventListener(events::EnterFrame, [this](Event&) { refresh(); });
}

void ToastOverlay::refresh() {
    std::string label;
    if (auto s = host_.standIn<DeviceServicesStandIn>(DeviceServicesStandIn::kId))
        for (const auto& v : s->views())
            if (v.kind == "toast") label = v.label;
    if (label == shown_) return;
    shown_ = label;
    text_->setText(label);
    setVisible(!label.empty());
}

} // namespace eng

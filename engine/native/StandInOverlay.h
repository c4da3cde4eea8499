#pragma once
// Draws what the stand-ins would show — banner band, medium rectangle, toasts, full-screen ad with a
// close button, rewarded video with its progress, offerwall page — and routes the taps on their
// buttons back to the stand-ins. Add it as the stage's top child; it refreshes every frame.
#include <functional>

#include "engine/display/Container.h"
#include "engine/native/ExtensionHost.h"
#include "engine/native/LabelFactory.h"
#include "engine/native/StandIn.h"

namespace eng {

class Quad;

class StandInOverlay : public Container {
public:
    StandInOverlay(ExtensionHost& host, double stageWidth, double stageHeight, LabelFactory labels = {});

    double bannerHeight = 64;
    // When set, the banner's height follows it: the band the game keeps for the banner, which on
    // a phone the banner fills exactly.
    std::function<double()> bannerHeightOf;
    int64_t offerRubies = 10;   // what the offerwall page's offer pays

    // Re-reads the stand-ins (also run on every frame while on the stage).
    void refresh();
    // Stage-space centre of a named button ("close", "offer") of the shown page, for scripts and tests.
    std::optional<Point> buttonCentre(const std::string& name) const;

private:
    double currentBannerHeight() const;
    void rebuild(const std::vector<StandInView>& views);
    Quad* button(const std::string& name, double x, double y, double w, double h, uint32_t color,
                 const std::string& extension, std::string action, const std::string& text);

    ExtensionHost& host_;
    double w_, h_;
    LabelFactory labels_;
    std::string signature_;
    Quad* progress_ = nullptr;
    std::vector<std::pair<std::string, DisplayObject*>> buttons_;
};

} // namespace eng

#include "Main.h"

#include <memory>

#include "engine/app/Application.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

Main::Main(eng::Application& app) {
    const double w = app.stage().stageWidth();
    const double h = app.stage().stageHeight();
    app.stage().setColor(0x000000);
    addChild(std::make_unique<eng::Quad>(w, h, 0x7ec8e3));   // sky
    addChild(std::make_unique<eng::Quad>(w, h * 0.3, 0x8bc34a))->setY(h * 0.7);   // meadow
    auto* band = addChild(std::make_unique<eng::Quad>(w * 0.8, 120, 0xffffff));
    band->setPosition(w * 0.1, h * 0.2);
    band->setName("title");
    auto* mark = addChild(std::make_unique<eng::Quad>(40, 40, 0xff8a65));
    mark->setPosition(w / 2 - 20, h * 0.2 + 70);
    mark->setTouchable(false);
    auto title = std::make_unique<eng::TextField>(w * 0.8, 60, "Vuvidu Nupa", "Verdana", 36, 0x33495e, true);
    title->setPosition(w * 0.1, h * 0.2 + 5);
    title->setHAlign(eng::HAlign::Center);
    title->setTouchable(false);
    addChild(std::move(title));
    // Each tap on the band swaps the mark's colour, so a screenshot shows the touch arrived.
    band->addEventListener(eng::events::Touch, [this, mark](eng::Event& e) {
        auto& t = static_cast<eng::TouchEvent&>(e);
        if (t.phase() != eng::TouchPhase::Ended) return;
        ++taps_;
        mark->setColor(taps_ % 2 ? 0x5c6bc0 : 0xff8a65);
    });
}

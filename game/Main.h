#pragma once
// Placeholder entry object until the real start-up lands: a coloured backdrop and a title band,
// so headless screenshots show that the frame loop draws.
#include "engine/display/Sprite.h"

namespace eng {
class Application;
}

class Main : public eng::Sprite {
public:
    explicit Main(eng::Application& app);

    // Taps on the title band (for checking that touches arrive).
    int taps() const { return taps_; }

private:
    int taps_ = 0;
};

#pragma once
// Stand-in for the house-ad banner: a hidden display object above the download box.
#include "DisplaySingleton.h"
#include "engine/display/Sprite.h"

namespace vn {

class HouseAdMgr : public eng::Sprite {
public:
    static HouseAdMgr& getInstance();
    static std::unique_ptr<HouseAdMgr> takeInstance();
    void hide() { setVisible(false); }

private:
    friend class DisplaySingleton<HouseAdMgr>;
    HouseAdMgr() { setVisible(false); }
};

} // namespace vn

#pragma once
// Stand-in for the top currency bar: hidden until init, with the figure kinds its callers name.
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "engine/display/Button.h"
#include "gameManager/DataMgr.h"
#include "manager/SoundMgr.h"
#include "gameManager/PurseListener.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class TopInter : public PopBase, public PurseListener {
public:
    static constexpr int TYPE_FEED = 0, TYPE_GOLD = 1, TYPE_RUBY = 2;

    // Subscribes to the purse as soon as it exists, before any request is sent; hidden, it still
    // takes every update. Its lifetime unsubscribes it.
    explicit TopInter(Game* game) : PopBase(game, "TopInter", false) { DataMgr::getInstance().addPurseListener(this); }
    // Until the bar is built: only its settings button, which opens the settings.
    void drawScreen() override {
        if (isDrawn()) return;
        markDrawn(true);
        auto setup = std::make_unique<eng::Button>(Assets::getGame().texture("setupBtn0000"));
        setup->setScaleWhenDown(0.9);
        setup->setPosition(433, 1);
        setup->addEventListener(eng::events::Triggered, [this](eng::Event&) {
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_OPTION);
            if (game_) game_->showCustomPopup("setup");
        });
        addChild(std::move(setup));
    }
    void updateShow(int kind = -1) override {
        lastShown_ = kind;
        ++shows_;
    }
    int lastShown() const { return lastShown_; }
    int shows() const { return shows_; }

private:
    int lastShown_ = -1;
    int shows_ = 0;
};

} // namespace vn

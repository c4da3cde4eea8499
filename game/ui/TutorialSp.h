#pragma once
// Stand-in for the guided tutorial overlay: remembers the step it was shown at.
#include <string>

#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;

class TutorialSp : public PopBase {
public:
    TutorialSp(Game* game, InGame* room) : PopBase(game, "TutorialSp", false), room_(room) {}
    void initStep(const std::string& step) {
        step_ = step;
        init();
    }
    const std::string& step() const { return step_; }
    InGame* room() const { return room_; }

private:
    InGame* room_;
    std::string step_;
};

} // namespace vn

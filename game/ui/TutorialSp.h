#pragma once
// Stand-in for the guided tutorial overlay: remembers the step and data it was shown with.
#include <any>
#include <string>

#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;

class TutorialSp : public PopBase {
public:
    TutorialSp(Game* game, InGame* room) : PopBase(game, "TutorialSp", false), room_(room) {}

    using PopBase::init;
    void init(const std::string& step, std::any data = {}) {
        step_ = step;
        data_ = std::move(data);
        PopBase::init();
    }
    const std::string& step() const { return step_; }
    const std::any& data() const { return data_; }
    InGame* room() const { return room_; }

private:
    InGame* room_;
    std::string step_;
    std::any data_;
};

} // namespace vn

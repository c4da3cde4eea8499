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
    // Whether this overlay leads the steps. The stand-in does not: the room then enters as
    // without a tutorial (and the account keeps it for a later run), so that nobody is left in
    // a tutorial that holds back every local save.
    bool canGuide() const { return canGuide_; }
    void setCanGuide(bool v) { canGuide_ = v; }
    const std::any& data() const { return data_; }
    InGame* room() const { return room_; }

private:
    InGame* room_;
    std::string step_;
    std::any data_;
    bool canGuide_ = false;
};

} // namespace vn

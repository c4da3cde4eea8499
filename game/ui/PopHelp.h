#pragma once
// The help popup: ten topics in an accordion inside a vertical drag list. An opener may name the
// topic that starts open ("rank" from the ranking popup); without one every topic starts closed.
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "objects/ScrollSprite.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class PopHelpObj;

class PopHelp : public PopBase {
public:
    static constexpr double LIST_X = 47, LIST_Y = 178, LIST_W = 385, LIST_H = 480;

    explicit PopHelp(Game* game);

    void drawScreen() override;
    void destroy() override;
    using PopBase::init;
    void init(std::optional<std::string> topic);
    void init() override { init(std::nullopt); }
    void hide(bool reopen = true) override;
    // Lays the rows out again from their heights, keeping the scroll position.
    void updateSp();

    const std::optional<std::string>& topic() const { return topic_; }
    // Parts, for checks.
    const std::vector<PopHelpObj*>& rows() const { return objs_; }
    ScrollSprite* list() const { return scSp_; }
    eng::Button* closeButton() const { return xBtn_; }

private:
    std::optional<std::string> topic_;
    ScrollSprite* scSp_ = nullptr;
    eng::Button* xBtn_ = nullptr;
    std::vector<PopHelpObj*> objs_;
    ScrollSprite::Rows rows_;
    ListenerId xId_ = 0;
};

} // namespace vn

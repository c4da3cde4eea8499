#pragma once
// The trophy bonus: in information mode what the next fifth trophy would pay, in earn mode the
// bonus paid, as much gold as feed. Built once and kept for the whole run; not on the popup stack.
#include <cstdint>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "ui/PopBase.h"

namespace vn {

class NumObj;

class PopTrophy : public PopBase {
public:
    static constexpr int MODE_INFO = 0, MODE_EARN = 1;

    PopTrophy();
    ~PopTrophy() override;

    void drawScreen() override;
    // A built-once popup: nothing to release on a screen change.
    void destroy() override {}
    using PopBase::init;
    void init() override { init(MODE_INFO); }
    void init(int mode);
    void hide(bool reopen = true) override;

    int mode() const { return mode_; }
    int64_t shownBonus() const;
    eng::Button* okButton() const { return okBtn_; }
    eng::Image* title() const { return title_; }
    eng::Image* earnText() const { return earn_; }

private:
    int mode_ = MODE_INFO;
    eng::Image* title_ = nullptr;
    eng::Image* desc_ = nullptr;
    eng::Image* earn_ = nullptr;
    eng::Image* plate_ = nullptr;
    NumObj* gold_ = nullptr;
    NumObj* feed_ = nullptr;
    eng::Button* okBtn_ = nullptr;
    ListenerId okId_ = 0;
};

} // namespace vn

#pragma once
// One help topic: a title bar that opens and closes the topic's text below it. A touch that moves
// 5 points or more up or down was a drag of the list and toggles nothing.
#include <optional>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace vn {

class PopHelp;

class PopHelpObj : public eng::Sprite {
public:
    static constexpr double BAR_WIDTH = 385;
    static constexpr double TEXT_WIDTH = 373;
    static constexpr double TAP_SLOP = 5;

    PopHelpObj(PopHelp* help, std::string title, std::string text, std::string key);

    // Opens the topic when its key is the one given, else closes it; wires the bar.
    void init(const std::optional<std::string>& key = std::nullopt);
    // Unwires the bar; the topic stays as it is.
    void destroy();

    bool isOpen() const { return !textTxt_->text().empty(); }
    const std::string& key() const { return key_; }
    eng::Sprite* bar() const { return bar_; }
    eng::TextField* titleField() const { return titleTxt_; }
    eng::TextField* textField() const { return textTxt_; }

private:
    void setOpen(bool open);
    void onBarTouch(eng::Event& e);

    PopHelp* help_;
    std::string title_, text_, key_;
    eng::Sprite* bar_ = nullptr;
    eng::TextField* titleTxt_ = nullptr;
    eng::TextField* textTxt_ = nullptr;
    double touchStartY_ = 0;
    ListenerId barId_ = 0;
};

} // namespace vn

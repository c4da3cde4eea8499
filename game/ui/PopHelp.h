#pragma once
// Stand-in for the help popup: opens on a topic, or on the topic list without one.
#include <optional>
#include <string>

#include "ui/PopBase.h"

namespace vn {

class Game;

class PopHelp : public PopBase {
public:
    explicit PopHelp(Game* game) : PopBase(game, "PopHelp", true) {}

    using PopBase::init;
    void init(std::optional<std::string> topic) {
        topic_ = std::move(topic);
        PopBase::init();
    }
    const std::optional<std::string>& topic() const { return topic_; }

private:
    std::optional<std::string> topic_;
};

} // namespace vn

#pragma once
// Stand-in for the image-notice popup: queues notices and shows a labelled panel for the first.
#include <deque>
#include <string>
#include <utility>

#include "engine/texture/Texture.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopImgNotice : public PopBase {
public:
    PopImgNotice(Game* game, eng::Texture closeBtn, std::string openSound, std::string closeSound)
        : PopBase(game, "PopImgNotice", false), closeBtn_(std::move(closeBtn)), openSound_(std::move(openSound)),
          closeSound_(std::move(closeSound)) {}

    void initData(std::string picture, std::string action) { queue_.emplace_back(std::move(picture), std::move(action)); }
    void init() override {
        if (queue_.empty()) return;
        queue_.pop_front();
        PopBase::init();
    }
    size_t queued() const { return queue_.size(); }

private:
    eng::Texture closeBtn_;
    std::string openSound_, closeSound_;
    std::deque<std::pair<std::string, std::string>> queue_;
};

} // namespace vn

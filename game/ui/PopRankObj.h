#pragma once
// One row of the ranking: place, picture, nickname and score; the player's own row (type 0) or a
// list row (type 1). A row filled again without a picture path shows the placeholder.
#include <cstdint>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace vn {

class LoadImage;
class NumObj;

class PopRankObj : public eng::Sprite {
public:
    static constexpr double HEIGHT = 62;
    explicit PopRankObj(int type);

    void init(int place, const std::string& nick, const std::string& path, int64_t score);
    // Empties the row: no picture, hidden.
    void destroy();
    int64_t getScore() const;
    int place() const;
    const std::string& nick() const { return nick_->text(); }
    LoadImage* picture() const { return pic_; }
    NumObj* placeCounter() const { return place_; }

private:
    void loadThumb();

    NumObj* place_ = nullptr;
    LoadImage* pic_ = nullptr;
    eng::TextField* nick_ = nullptr;
    NumObj* score_ = nullptr;
    std::string path_;
};

} // namespace vn

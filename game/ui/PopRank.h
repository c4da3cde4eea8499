#pragma once
// Stand-in for the ranking popup: the host's calls, and a labelled panel when opened.
#include <vector>

#include "gameManager/RankData.h"
#include "gameManager/RankListener.h"
#include "ui/PopBase.h"

namespace vn {

class Game;

class PopRank : public PopBase, public RankListener {
public:
    explicit PopRank(Game* game) : PopBase(game, "PopRank", true) {}
    // Shows the player's row and up to 50 list rows; the stand-in only keeps what it was given.
    bool showing() const override { return visible(); }
    void setRankData(int kind, const std::vector<RankData>& list, int myRank) override {
        shownKind_ = kind;
        shownRows_ = list;
        shownMyRank_ = myRank;
    }
    int shownKind() const { return shownKind_; }
    const std::vector<RankData>& shownRows() const { return shownRows_; }
    int shownMyRank() const { return shownMyRank_; }

private:
    int shownKind_ = -1;
    std::vector<RankData> shownRows_;
    int shownMyRank_ = 0;
};

} // namespace vn

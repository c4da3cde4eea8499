#pragma once
// Stand-in for the rankings and notices board: keeps the ranking popup it will fill.
namespace vn {

class PopRank;

class BoardMgr {
public:
    static BoardMgr& getInstance();
    void init(PopRank* rank) { rank_ = rank; }
    PopRank* rankPopup() const { return rank_; }

private:
    friend class GameContext;
    BoardMgr() = default;
    PopRank* rank_ = nullptr;
};

} // namespace vn

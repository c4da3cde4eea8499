#pragma once
// Stand-in for the contest entry popup: the host's calls, and a labelled panel when opened.
#include <any>
#include <utility>
#include <vector>

#include "ui/PopBase.h"

namespace vn {

class Game;
class InContest;

class PopContest : public PopBase {
public:
    PopContest(Game* game, InContest* contest) : PopBase(game, "PopContest", true, Reopen::Flag), contest_(contest) {}
    InContest* contest() const { return contest_; }
    // Recorded until the contest entry is built: (animal, price) of each request.
    void removeLimitContest(std::any animal, int price) { removeLimits_.emplace_back(std::move(animal), price); }
    const std::vector<std::pair<std::any, int>>& removeLimits() const { return removeLimits_; }

private:
    InContest* contest_;
    std::vector<std::pair<std::any, int>> removeLimits_;
};

} // namespace vn

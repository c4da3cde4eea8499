#pragma once
// The ranking popup: told a fresh ranking while it shows.
#include <vector>

#include "events/ViewListener.h"
#include "gameManager/RankData.h"

namespace vn {

class RankListener : public virtual ViewListener {
public:
    virtual bool showing() const = 0;
    virtual void setRankData(int kind, const std::vector<RankData>& list, int myRank) = 0;
};

} // namespace vn

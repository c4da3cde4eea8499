#pragma once
// One row of a contest ranking.
#include <string>

namespace vn {

struct RankData {
    int idx = 0;        // place, from 1
    std::string nick;
    std::string thumb;  // picture path under the upload folder, "" when none
    int score = 0;
};

} // namespace vn

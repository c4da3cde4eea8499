#pragma once
// Stand-in for the trophy counter: reads the trophy file at login. Counting and the bonus come
// with the contests.
#include <cstdint>
#include <string>

namespace vn {

class TrophyMgr {
public:
    static inline const std::string TROPHY_FILE = "com.ulo.nu.trophy";

    static TrophyMgr& getInstance();

    // Without a readable file both values are 0.
    void loadTrophyData();
    int trophy() const { return trophy_; }
    int64_t start_t() const { return start_t_; }
    int loads() const { return loads_; }

private:
    friend class GameContext;
    TrophyMgr() = default;
    int trophy_ = 0;
    int64_t start_t_ = 0;
    int loads_ = 0;
};

} // namespace vn

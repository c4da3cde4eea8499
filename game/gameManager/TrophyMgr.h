#pragma once
// Trophies counted on the device: every fifth pays a bonus and starts a day's pause during which
// none are counted. The count and the end of the pause live only in the trophy file, which no
// wipe of the local store touches.
#include <cstdint>
#include <string>

namespace vn {

class TrophyMgr {
public:
    static inline const std::string TROPHY_FILE = "com.ulo.nu.trophy";
    static constexpr int DELAY_T = 86400;
    static constexpr int TROPHY_MAX = 5;

    static TrophyMgr& getInstance();

    // Without a readable file both values are 0.
    void loadTrophyData();
    // Adds n trophies; the fifth resets the count and starts the pause. Callers test getLeftT first.
    // When the file cannot be written nothing changes.
    void saveTrophyData(int n);
    // Seconds until the pause ends: 0 or more while it runs, negative when trophies can be won.
    int64_t getLeftT() const;
    // Gold and feed paid at every fifth trophy: 500 x 2^(L / 10) for the highest contest level L.
    int64_t getBonus() const;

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

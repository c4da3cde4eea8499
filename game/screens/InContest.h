#pragma once
// The contest screen, for now a sign and a button back to the room; it lowers the loading cover
// when it starts, as the real contest does.
#include <string>
#include <vector>

#include "engine/display/Sprite.h"

namespace vn {

class Game;
class Main;

class InContest : public eng::Sprite {
public:
    static constexpr int CONTEST_SLAM = 0;
    static constexpr int CONTEST_RUN = 1;

    explicit InContest(Game* game);
    void setMain(Main* main) { main_ = main; }

    bool isDraw() const { return isDraw_; }
    std::vector<std::string> getVuviduData() const;
    // The distinct species of the three teams, as the contest entry hands them over (own first).
    void setVuviduData(std::vector<std::string> codes) { codes_ = std::move(codes); }
    void loadVuvidu();
    void drawGame();
    void disposeTemporarily();
    int contestType = CONTEST_SLAM;

    int loadCount() const { return loadCount_; }
    int disposeCount() const { return disposeCount_; }
    int drawCount() const { return drawCount_; }

private:
    Game* game_;
    Main* main_ = nullptr;
    bool isDraw_ = false;
    int loadCount_ = 0;
    int disposeCount_ = 0;
    int drawCount_ = 0;
    std::vector<std::string> codes_;
};

} // namespace vn

#pragma once
// Stand-in for the animation manager: whether the room's character factory exists, so the host
// can rebuild it after a contest replaced it.
#include <memory>
#include <vector>
#include <string>

namespace vn {

class AniMgr {
public:
    struct CharFactory {};

    static AniMgr& getInstance();

    void init() { parseChar(); }
    CharFactory* getMyFactory() const { return room_.get(); }
    void parseChar() {
        contest_.reset();
        room_ = std::make_unique<CharFactory>();
        ++builds_;
    }
    void parseContest(const std::vector<std::string>& codes) {
        room_.reset();
        contest_ = std::make_unique<CharFactory>();
        codes_ = codes;
    }
    CharFactory* getTempFactory() const { return contest_.get(); }
    int builds() const { return builds_; }

private:
    friend class GameContext;
    AniMgr() = default;
    std::unique_ptr<CharFactory> room_, contest_;
    std::vector<std::string> codes_;
    int builds_ = 0;
};

} // namespace vn

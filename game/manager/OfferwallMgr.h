#pragma once
// Stand-in for the offerwall manager: records the calls the shell makes.
#include <cstdint>
#include <string>
#include <vector>

namespace vn {

class OfferwallMgr {
public:
    static OfferwallMgr& getInstance();

    void igawStart() { calls_.push_back("igawStart"); }
    void igawEnd() { calls_.push_back("igawEnd"); }
    void chkUpRuby(bool force = false) {
        if (opened_ || force) calls_.push_back("upruby");
        opened_ = false;
    }
    void showTNK() {
        opened_ = true;
        calls_.push_back("showTNK");
    }
    void showAdpop() {
        opened_ = true;
        calls_.push_back("showAdpop");
    }
    // The bridge's background ad service.
    void startadsoo() { calls_.push_back("startadsoo"); }
    void openNas(const std::string& custno) {
        opened_ = true;
        nasCustno_ = custno;
        calls_.push_back("openNas");
    }
    // The free-ruby toast; no balance changes here.
    void makeRuby(int64_t count) { calls_.push_back("makeRuby:" + std::to_string(count)); }
    const std::vector<std::string>& calls() const { return calls_; }
    const std::string& nasCustno() const { return nasCustno_; }

private:
    friend class GameContext;
    OfferwallMgr() = default;
    bool opened_ = false;
    std::vector<std::string> calls_;
    std::string nasCustno_;
};

} // namespace vn

#pragma once
// The free-ruby offerwalls of the Android build (the bridge's list, the second and third
// services), the armed check that asks the game server once for the rubies they credited when
// the player comes back, the free-ruby toast, and the analytics session of the life cycle.
// The offerwall services credit the server, never the device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vn {

class NativeBridge;

class OfferwallMgr {
public:
    static constexpr const char* TNK = "tnk";
    static constexpr const char* ADPOP = "adpop";
    static constexpr const char* TAPJOY = "tapjoy";
    static constexpr const char* ANALYTICS_ID = "service.analytics";
    static constexpr const char* ADPOP_ID = "service.offerwall.adpop";
    static constexpr const char* NAS_ID = "service.offerwall.nas";

    static OfferwallMgr& getInstance();
    ~OfferwallMgr();

    void init();
    void showTNK();
    void showAdpop();
    // userData: every caller passes the customer number.
    void openNas(const std::string& userData);
    void initNas(bool testMode);
    // Sends one "upruby" when an offerwall was opened since the last check (or when forced).
    void chkUpRuby(bool force = false);
    void makeRuby(int64_t count);
    void showToast(const std::string& text);
    void igawStart();
    void igawEnd();
    // The bridge's optional background service, after the version check.
    void startadsoo();

    bool armed() const { return armed_; }
    // The user text the last NAS opening was given.
    const std::string& nasCustno() const { return nasUser_; }
    // The toast texts shown, and what was asked, in order, for checks.
    const std::vector<std::string>& toasts() const { return toasts_; }
    const std::vector<std::string>& calls() const { return calls_; }

private:
    friend class GameContext;
    OfferwallMgr();

    bool android() const;

    bool armed_ = false;
    bool inited_ = false;
    std::unique_ptr<NativeBridge> analytics_, adpop_, nas_;
    std::string nasUser_;
    std::vector<std::string> toasts_;
    std::vector<std::string> calls_;
};

} // namespace vn

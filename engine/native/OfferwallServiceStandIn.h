#pragma once
// Stand-in for the two published offerwall services. Each opens a placeholder page; completing an
// offer (act("complete:N")) credits N rubies through the credit hook.
// Functions: "init"(testMode: Boolean), "setUserId"(id), "open"(userData: text, may be null).
#include <cstdint>
#include <functional>

#include "engine/native/StandIn.h"

namespace eng {

class OfferwallServiceStandIn : public StandIn {
public:
    static constexpr std::string_view kAdpopId = "service.offerwall.adpop";
    static constexpr std::string_view kNasId = "service.offerwall.nas";
    using Credit = std::function<void(const std::string& user, int64_t rubies)>;

    OfferwallServiceStandIn(std::string id, StandInSettings settings = {});

    Credit credit;
    std::function<std::string(const std::string&)> deriveUser;
    bool act(std::string_view action) override;
    std::vector<StandInView> views() const override;
    bool open() const { return open_; }
    bool testMode() const { return testMode_; }
    const std::string& user() const { return user_; }

private:
    std::string derived(const std::string& given) const;
    bool open_ = false, testMode_ = false;
    std::string user_;
};

} // namespace eng

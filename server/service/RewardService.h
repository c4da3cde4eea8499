#pragma once
// Rubies granted outside the game's own actions: offerwall credits (server to server) and the
// partner-install reward. Both add to the rubies at once and to the credits that "upruby"
// reports once.
#include <cstdint>
#include <optional>
#include <string>

#include "server/service/PortalService.h"
#include "server/service/ServiceContext.h"
#include "server/store/Store.h"

namespace srv {

enum class CreditStatus { Credited, Duplicate, UnknownAccount, Invalid, NotOffered, NotClicked };

struct UpRubyReport {
    int64_t upruby = 0;  // credits not reported before
    int64_t ruby = 0;    // the balance now
    bool remad = false;
};

class RewardService {
public:
    explicit RewardService(const ServiceContext& ctx) : ctx_(ctx), portal_(ctx) {}

    // uid: the id the service knows the player by (derived from the customer number). txId makes
    // a credit happen once per account (a provider may repeat its call).
    CreditStatus creditOfferwall(Tx& tx, const std::string& uid, int64_t amount, const std::string& txId,
                                 const std::string& network, int64_t now);
    // Once per partner package and account; the amount comes from the partner list. Paid after a
    // stored "install_click" of that package by the account (in any earlier run), or for any
    // listed partner while the portal rewards installed partners.
    CreditStatus installReward(Tx& tx, const std::string& custno, const std::string& package, int64_t now);
    // Reports and clears the unreported credits; none for an unknown account.
    std::optional<UpRubyReport> takeUpRuby(Tx& tx, const std::string& custno, int64_t now);

private:
    const ServiceContext& ctx_;
    PortalService portal_;
};

} // namespace srv

#pragma once
// Reward logs (offerwall credits, video rewards, partner installs) and the portal's logs.
#include <cstdint>
#include <optional>
#include <string>

#include "server/store/Store.h"

namespace srv {

struct RewardEntry {
    int64_t accountId = 0;
    std::string source;  // "offerwall", "video", "install"
    std::string kind;    // call type, partner package, offerwall name
    std::optional<std::string> extId;  // makes the entry unique per account and source
    int64_t amount = 0;
    int64_t createdAt = 0;
};

struct PortalEvent {
    std::string flag;
    std::optional<int64_t> accountId;
    std::string appid, rewardApp;
    int64_t rewardType = 0, rewardCode = 0;
    int64_t createdAt = 0;
};

enum class InsertOutcome { Inserted, Duplicate, Failed };

class RewardRepo {
public:
    static InsertOutcome insertOnce(Tx& tx, const RewardEntry& e);
    // Entries of one account and source (and kind, when given) since a time.
    static std::optional<int64_t> countSince(Tx& tx, int64_t accountId, const std::string& source,
                                             const std::string& kind, int64_t since);
    static std::optional<int64_t> lastAt(Tx& tx, int64_t accountId, const std::string& source, const std::string& kind);
    static bool logPortalEvent(Tx& tx, const PortalEvent& e);
    // Whether the account's partner-ad log holds an entry of this flag for this partner app.
    static std::optional<bool> portalEventLogged(Tx& tx, int64_t accountId, const std::string& flag,
                                                 const std::string& rewardApp);
    static bool logHouseClick(Tx& tx, const std::string& gid, const std::string& cType, const std::string& platform,
                              int64_t now);
};

} // namespace srv

#pragma once
// The game-info reply: the whole state of an account as the client rebuilds it at every entry.
// Reading it delivers the one-time parts (credited gold and feed, the reset request) and moves the
// last visit on, so it runs in a write transaction.
#include <nlohmann/json.hpp>

#include "server/service/BoardService.h"
#include "server/service/ContentService.h"
#include "server/service/ServiceContext.h"
#include "server/store/AccountRepo.h"
#include "server/store/PossessionRepo.h"
#include "server/store/Store.h"

namespace srv {

class GameInfoService {
public:
    GameInfoService(const ServiceContext& ctx, ContentService& content, BoardService& board)
        : ctx_(ctx), content_(content), board_(board) {}
    // The `result` for a locked account and what it owns; none on a database failure.
    std::optional<nlohmann::json> enter(Tx& tx, Account& account, const Possessions& owned, const std::string& platform,
                                        double version, int64_t now);
    // Whether an entry now writes anything (pending credits, the wipe request, a new visit second
    // or platform); enter() writes only then.
    static bool changesOnEntry(const Account& account, const std::string& platform, int64_t now);

private:
    const ServiceContext& ctx_;
    ContentService& content_;
    BoardService& board_;
};

// The one-time gold and feed that an entry or a check-in hands over now: none while the guided
// tutorial is still to come, since its room entry sets the device's purse and would lose them.
struct Credits {
    int64_t gold = 0, feed = 0;
};
Credits deliverableCredits(const Account& a);

nlohmann::json userInfo(const Account& a);

} // namespace srv

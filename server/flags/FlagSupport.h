#pragma once
// What most flag handlers share: the requesting account, locked for the request, and the purse
// snapshot that thirteen requests carry.
#include <optional>

#include "server/http/FlagRequest.h"
#include "server/http/Reply.h"
#include "server/service/Outcome.h"
#include "server/service/Purse.h"
#include "server/store/AccountRepo.h"
#include "server/store/PossessionRepo.h"
#include "server/store/Store.h"

namespace srv {

struct AccountOrReply {
    std::optional<Account> account;
    Reply reply;  // what to answer when there is no account
};

// Reads `custno` (or the member given) and locks its account (reads it only, in a read-only pass). A missing or mistyped member
// answers "E9001"; an unknown account answers unknownCode: the rejection code only for the
// flags whose client wipes the local account on it.
AccountOrReply requireAccount(FlagRequest& req, Tx& tx, const char* unknownCode, const char* member = "custno");
// The same for `custno`, reading what the account owns along with it.
AccountOrReply requireAccountWithPossessions(FlagRequest& req, Tx& tx, const char* unknownCode, Possessions& owned);

// Reads the six purse members; none (and the request invalid) when one is missing or mistyped.
std::optional<Purse> readPurse(Fields& fields);

// A rule's outcome as the reply.
inline Reply toReply(Outcome o) {
    Reply r{std::move(o.code), std::move(o.result)};
    r.rollback = o.rollback;
    r.fault = o.fault;
    return r;
}

} // namespace srv

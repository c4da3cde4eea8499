#include "server/flags/FlagSupport.h"

namespace srv {

AccountOrReply requireAccount(FlagRequest& req, Tx& tx, const char* unknownCode, const char* member) {
    AccountOrReply out;
    auto custno = req.fields.text(member);
    if (!custno) {
        out.reply = Reply::invalid();
        return out;
    }
    // "none" is what the client holds for a device without an account; never a real number.
    // A read-only pass cannot lock; what it read is checked again under the lock if it must write.
    if (*custno != "none") out.account = AccountRepo::byCustno(tx, *custno, req.writable);
    if (!out.account) out.reply = tx.failed() ? Reply::serverFault() : Reply::error(unknownCode);
    return out;
}

std::optional<Purse> readPurse(Fields& f) {
    Purse p;
    auto gold = f.integer("gold");
    auto feed = f.integer("feed");
    auto start = f.integer("feedStartT");
    auto end = f.integer("feedEndT");
    auto making = f.integer("makingFeed");
    auto maked = f.integer("makedFeed");
    if (!gold || !feed || !start || !end || !making || !maked) return std::nullopt;
    p.gold = *gold;
    p.feed = *feed;
    p.feedStartT = *start;
    p.feedEndT = *end;
    p.makingFeed = *making;
    p.makedFeed = *maked;
    return p;
}

} // namespace srv

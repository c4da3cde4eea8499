#include "server/flags/FlagSupport.h"

namespace srv {

namespace {
template <class Read>
AccountOrReply accountOf(FlagRequest& req, Tx& tx, const char* unknownCode, const char* member, Read read) {
    AccountOrReply out;
    auto custno = req.fields.text(member);
    if (!custno) {
        out.reply = Reply::invalid();
        return out;
    }
    // "none" is what the client holds for a device without an account; never a real number.
    // A read-only pass cannot lock; what it read is checked again under the lock if it must write.
    if (*custno != vn::wire::kNoAccount) out.account = read(*custno);
    if (!out.account) out.reply = tx.failed() ? Reply::serverFault() : Reply::error(unknownCode);
    return out;
}
} // namespace

AccountOrReply requireAccount(FlagRequest& req, Tx& tx, const char* unknownCode, const char* member) {
    return accountOf(req, tx, unknownCode, member,
                     [&](const std::string& custno) { return AccountRepo::byCustno(tx, custno, req.writable); });
}

AccountOrReply requireAccountWithPossessions(FlagRequest& req, Tx& tx, const char* unknownCode, Possessions& owned) {
    return accountOf(req, tx, unknownCode, "custno", [&](const std::string& custno) {
        return PossessionRepo::accountWithPossessions(tx, custno, req.writable, owned);
    });
}

std::optional<Purse> readPurse(Fields& f) {
    return Purse::decode([&](const char* name) { return f.integer(name); });
}

} // namespace srv

/*
 * Takes a decoded request from its flag name to the envelope text of the answer. dispatchFlag
 * finds the handler, runs it inside a store transaction, then runs the file work the handler
 * queued for commit or rollback. Refusals travel as HTTP 200 with an error code inside; 500 is
 * kept for a failed transaction or a handler's fault.
 */
#include "server/http/FlagRegistry.h"

#include "server/util/Log.h"

namespace srv {

HttpAnswer invalidRequestAnswer(const std::string& flag) { return HttpAnswer{200, envelopeText(flag, Reply::invalid())}; }

HttpAnswer dispatchFlag(Store& store, const FlagRegistry& registry, FlagRequest& req) {
    const auto* entry = registry.find(req.flag);
    if (!entry) {
        logInfo("unknown flag refused");
        return HttpAnswer{200, envelopeText(req.flag, Reply::error(code::kUnknownFlag))};
    }
    Reply reply;
    // Runs the clean-up of a try that did not commit and empties both lists, so its commit work
    // cannot fire later.
    auto undo = [&req] {
        for (auto& f : req.afterRollback) f();
        req.afterRollback.clear();
        req.afterCommit.clear();
    };
    auto run = [&](TxMode mode) {
        return store.transact(mode, [&](Tx& tx) {
            undo();  // what an earlier try of this transaction left
            reply = entry->handler(req, tx);
            // A handler that reads a member it did not check still never answers "TRUE".
            if (reply.errcode == code::kOk && (!req.fields.valid() || !req.value.valid())) reply = Reply::invalid();
            return !reply.rollback && !reply.fault && !reply.needsWrite;
        });
    };
    TxStatus status;
    if (entry->readFirst) {
        req.writable = false;
        status = run(TxMode::Read);
        // The read-only pass asked to write, so the same handler starts over; its reply replaces
        // the first one.
        if (status != TxStatus::Failed && reply.needsWrite) {
            req.writable = true;
            status = run(TxMode::Write);
        }
    } else {
        status = run(entry->mode);
    }
    if (status == TxStatus::Committed) {
        for (auto& f : req.afterCommit) f();
        req.afterCommit.clear();
        req.afterRollback.clear();
    } else {
        undo();
    }
    // No pass is left to grant the write, so a request for one is now a fault.
    if (reply.needsWrite) reply = Reply::serverFault();
    if (status == TxStatus::Failed || reply.fault) {
        logError("flag " + req.flag + ": server fault");
        return HttpAnswer{500, envelopeText(req.flag, Reply::serverFault())};
    }
    if (reply.errcode == code::kInvalidRequest) {
        // The name is empty when the handler itself refused, for instance over a length, and the
        // log line then omits it.
        const std::string& bad = !req.fields.valid() ? req.fields.firstBad() : req.value.firstBad();
        logInfo("flag " + req.flag + ": invalid request" + (bad.empty() ? std::string() : " (member " + bad + ")"));
    }
    return HttpAnswer{200, envelopeText(req.flag, reply)};
}

} // namespace srv

// Account upkeep and rewards: "save_temp_status", "reset_user", "get_data_code",
// "set_data_code", "end_tutorial", "end_tutorial2", "video_ad_reward".
#include "server/flags/FlagSupport.h"
#include "server/flags/Pages.h"

namespace srv {

// The handlers hold s by reference, so the services must outlive the pages. Where an account is
// needed, the members are checked first and requireAccount comes after, so a malformed request is
// refused without a lookup.
void registerUpkeepFlags(Pages& pages, Services& s) {
    auto& p = pages.action;
    p.add(vn::wire::flag::kSaveTempStatus, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto type = req.fields.text("save_type");
        auto purse = readPurse(req.fields);
        req.fields.textOr("fcode", "");
        // The test for a missing type must stand before type->size(), which reads through the
        // optional. A save_type of 32 bytes passes, 33 are refused.
        if (!type || !purse || !req.fields.valid() || type->size() > 32) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.upkeep.saveTempStatus(tx, *acc.account, *type, *purse, req.now));
    });

    p.add(vn::wire::flag::kResetUser, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        req.fields.textOr("fcode", "");
        // Nothing but fcode can fail here, and it must be caught before resetUser runs.
        if (!req.fields.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.upkeep.resetUser(tx, *acc.account, req.now));
    });

    // Only an unknown account answers the wiping code; other failures must not wipe.
    p.add(vn::wire::flag::kGetDataCode, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto purse = readPurse(req.fields);
        req.fields.textOr("fcode", "");
        if (!purse || !req.fields.valid()) return Reply::invalid();
        // kAccountGone is the wiping code, so it is passed only for the account lookup; malformed
        // members have already left with invalid().
        auto acc = requireAccount(req, tx, code::kAccountGone);
        if (!acc.account) return acc.reply;
        return toReply(s.upkeep.getDataCode(tx, *acc.account, *purse, req.now));
    });

    // No requireAccount here: the typed code, the device id and the sender's address go straight
    // to the service, which gets no Account from this handler.
    p.add(vn::wire::flag::kSetDataCode, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto typed = req.fields.text("code");
        auto device = req.fields.text("device_id");
        const std::string adid = req.fields.textOr("adid", "");
        if (!typed || !device || !req.fields.valid() || typed->size() > 64) return Reply::invalid();
        return toReply(s.upkeep.setDataCode(tx, *typed, *device, adid, req.remoteAddr, req.now));
    });

    // Both names share one body, and the flag is not handed to endTutorial, so the two requests
    // are treated alike.
    for (const char* flag : {vn::wire::flag::kEndTutorial, vn::wire::flag::kEndTutorial2})
        p.add(flag, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
            auto powerup = req.fields.integer("powerup");
            auto purse = readPurse(req.fields);
            req.fields.textOr("fcode", "");
            if (!powerup || !purse || !req.fields.valid()) return Reply::invalid();
            auto acc = requireAccount(req, tx, code::kUnknownAccount);
            if (!acc.account) return acc.reply;
            return toReply(s.upkeep.endTutorial(tx, *acc.account, *powerup, *purse, req.now));
        });

    p.add(vn::wire::flag::kVideoAdReward, TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        VideoRequest v;
        auto type = req.fields.text("call_type");
        v.videoType = req.fields.textOr("video_type", "");
        req.fields.textOr("platform", "");
        req.fields.textOr("fcode", "");
        if (!type) return Reply::invalid();
        v.callType = *type;
        // The index comes from a different member for each call type, and other types need none.
        // The 0 from value_or does not reach the service: integer() has then marked the request
        // invalid, so a "contest" without vuvidu_idx stops at the valid() check below.
        if (v.callType == "contest") v.idx = req.fields.integer("vuvidu_idx").value_or(0);
        if (v.callType == "open_box") v.idx = req.fields.integer("idx").value_or(0);
        if (!req.fields.valid()) return Reply::invalid();
        auto acc = requireAccount(req, tx, code::kUnknownAccount);
        if (!acc.account) return acc.reply;
        return toReply(s.upkeep.videoReward(tx, *acc.account, v, req.now));
    });
}

} // namespace srv

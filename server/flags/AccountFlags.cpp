// "chk_user_db" (action page) and "new_user_db" (upload page).
#include "server/flags/Pages.h"

namespace srv {

void registerAccountFlags(Pages& pages, Services& s) {
    pages.action.add("chk_user_db", TxMode::Read, [&s](FlagRequest& req, Tx& tx) {
        auto device = req.fields.text("device_id");
        req.fields.textOr("adid", "");
        if (!device) return Reply::invalid();
        auto found = s.accounts.findForDevice(tx, *device);
        return Reply::ok({{"custno", found.custno}, {"nick", found.nick}});
    });

    pages.upload.add("new_user_db", TxMode::Write, [&s](FlagRequest& req, Tx& tx) {
        auto device = req.fields.text("device_id");
        auto nick = req.fields.text("t_nick");
        const std::string adid = req.fields.textOr("adid", "");
        const std::string fcode = req.fields.textOr("fcode", "");
        if (!device || !nick || !req.fields.valid()) return Reply::invalid();
        NewAccountInput in{*device, adid, fcode, *nick, std::nullopt};
        if (req.img) in.png = req.img->content;
        auto r = s.accounts.create(tx, in, req.now);
        switch (r.status) {
        case NewAccountStatus::Created: return Reply::ok({{"custno", r.custno}});
        case NewAccountStatus::BadNick:
        case NewAccountStatus::BadDevice:
        case NewAccountStatus::BadPicture: return Reply::error(code::kRefused);
        case NewAccountStatus::Fault: break;
        }
        return Reply::serverFault();
    });
}

} // namespace srv

#pragma once
// Accounts: which account a device has, and new accounts with their starting values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/service/PictureStore.h"
#include "server/service/ServiceContext.h"
#include "server/store/AccountRepo.h"
#include "server/store/Store.h"

namespace srv {

struct DeviceAccount {
    std::string custno;  // "none" when the device has no account
    std::string nick;
};

struct NewAccountInput {
    std::string deviceId, adid, fcode, nick;
    std::optional<std::string> png;
};

enum class NewAccountStatus { Created, BadNick, BadDevice, BadPicture, Fault };
enum class ProfileStatus { Saved, BadNick, BadPicture, Fault };

// The picture files a change wrote and replaced: the written one is dropped unless the change
// commits, the replaced one once it has.
struct PictureChange {
    std::string written, replaced;
};

struct NewAccountResult {
    NewAccountStatus status = NewAccountStatus::Fault;
    std::string custno;
    PictureChange pictures;
};

class AccountService {
public:
    explicit AccountService(const ServiceContext& ctx) : ctx_(ctx), pictures_(ctx.uploadDir) {}

    DeviceAccount findForDevice(Tx& tx, const std::string& deviceId);
    NewAccountResult create(Tx& tx, const NewAccountInput& in, int64_t now);
    // A new nickname and, when given, a new picture (checked, stored under a name of the
    // server's); the account is written back.
    ProfileStatus saveProfile(Tx& tx, Account& account, const std::string& nick, const std::optional<std::string>& png,
                              int64_t now, PictureChange* pictures);
    // Removes a stored picture by its picture path; other paths are left alone.
    void dropPicture(const std::string& picturePath) const { pictures_.remove(picturePath); }

    // The limits per address on new accounts, and per account and address on picture uploads;
    // none on a database fault.
    std::optional<bool> admitNewAccount(Tx& tx, const std::string& address, int64_t now);
    std::optional<bool> admitUpload(Tx& tx, int64_t accountId, const std::string& address, int64_t now);

    // 1 to maxChars characters (code points) of valid UTF-8; any characters otherwise.
    static bool validNick(std::string_view nick, size_t maxChars);
    static bool validDeviceId(std::string_view id);

private:
    const ServiceContext& ctx_;
    PictureStore pictures_;
};

} // namespace srv

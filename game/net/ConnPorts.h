#pragma once
// What the game-server client needs from the rest of the game, behind small interfaces that the
// host connects and a test can record: the message box and loading indicator, the local account,
// the player state the requests report.
#include <any>
#include <cstdint>
#include <string>

#include "common/WireVocab.h"
#include "engine/json/Json.h"
#include "events/MsgPort.h"

namespace vn {

// The six purse members that thirteen requests report, read when the request is built.
using PurseSnapshot = wire::PurseSnapshot;

// An animal record as its requests report it.
class ConnAnimal {
public:
    virtual ~ConnAnimal() = default;
    virtual int64_t animalIdx() const = 0;
    virtual eng::Json animalSaveObj() const = 0;
};

// The seven upgrade levels that shop_upgrade reports.
struct UpgradeLevels {
    int64_t feedLv = 0, roomLv = 0, washLv = 0, drugLv = 0, toyLv = 0, feedMakerLv = 0, goldMakerLv = 0;
};

// What the requests read of the player state: the purse (gold and feed with the feed production)
// and the upgrade levels.
class PlayerState {
public:
    virtual ~PlayerState() = default;
    virtual PurseSnapshot purseSnapshot() const = 0;
    virtual UpgradeLevels upgradeLevels() const = 0;
};

// The message box and the loading indicator.
using ConnView = MsgPort;

// The local store's side of an account: customer numbers, the purse, the wipes.
class ConnAccount {
public:
    virtual ~ConnAccount() = default;
    virtual std::string getCustno() = 0;
    virtual void setCustno(const std::string& custno) = 0;
    virtual void saveCustnoLocal() = 0;
    // True when a customer-number file exists (it is then deciphered into memory).
    virtual bool loadCustnoLocal() = 0;
    virtual void setTempUser(const std::string& custno, const std::string& nick) = 0;
    virtual std::string tempCustno() = 0;
    virtual void setNick(const std::string& nick) = 0;
    virtual PurseSnapshot purse() = 0;
    // The contest file: the stake of the contest in progress.
    virtual void saveContestGold(int64_t stake) = 0;
    // Progress wipe, then customer-number wipe.
    virtual void resetAllLocal() = 0;
    virtual void resetCustnoLocal() = 0;
};

class ConnReplies;

// Connected by the host: the message box PopMsg, the local record files, the player state and the
// managers' success steps.
ConnView& popMsgView();
ConnAccount& localAccount();
PlayerState& playerState();
ConnReplies& managerReplies();

} // namespace vn

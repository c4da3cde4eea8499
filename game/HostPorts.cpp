// The host's connection of the ports the lower folders call: the message box, the exit popup,
// the local account, the player state and the managers' reply steps.
#include "GameContext.h"
#include "events/ExitPort.h"
#include "events/MsgPort.h"
#include "gameManager/DataMgr.h"
#include "gameManager/LocalAccount.h"
#include "gameManager/ManagerReplies.h"
#include "net/ConnPorts.h"
#include "ui/PopExit.h"
#include "ui/PopMsg.h"

namespace vn {

namespace {

class PopMsgPort final : public MsgPort {
public:
    void showLoading() override { PopMsg::getInstance().showLoading(); }
    void hideLoading() override { PopMsg::getInstance().hideLoading(); }
    void showMsg(const std::string& key, std::any data) override { PopMsg::getInstance().init(key, std::move(data)); }
};

class PopExitPort final : public ExitPort {
public:
    void toggleExit() override { PopExit::getInstance().init(); }
    void loadIcon(const eng::Json& list) override { PopExit::getInstance().loadIcon(list); }
};

struct HostPorts {
    PopMsgPort msg;
    PopExitPort exit;
    LocalAccount account;
    ManagerReplies replies;
};

HostPorts& ports() { return GameContext::current().get<HostPorts>(); }

} // namespace

MsgPort& msgPort() { return ports().msg; }
ExitPort& exitPort() { return ports().exit; }
ConnView& popMsgView() { return ports().msg; }
ConnAccount& localAccount() { return ports().account; }
PlayerState& playerState() { return DataMgr::getInstance(); }
ConnReplies& managerReplies() { return ports().replies; }

} // namespace vn

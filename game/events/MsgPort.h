#pragma once
// The message box and the loading indicator, as the managers and the server client reach them.
#include <any>
#include <string>

namespace vn {

class MsgPort {
public:
    virtual ~MsgPort() = default;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    virtual void showMsg(const std::string& key, std::any data = {}) = 0;
    // With a second value (the room actor a box message is about).
    virtual void showMsgFor(const std::string& key, std::any data, std::any) { showMsg(key, std::move(data)); }
};

// The message box PopMsg, connected by the host.
MsgPort& msgPort();

} // namespace vn

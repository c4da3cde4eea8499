#pragma once
// The exit confirmation the back key toggles, connected by the host.
namespace vn {

class ExitPort {
public:
    virtual ~ExitPort() = default;
    // Closes it when open, opens it otherwise.
    virtual void toggleExit() = 0;
};

ExitPort& exitPort();

} // namespace vn

#pragma once
// The exit confirmation the back key toggles, connected by the host.
#include "engine/json/Json.h"

namespace vn {

class ExitPort {
public:
    virtual ~ExitPort() = default;
    // Closes it when open, opens it otherwise.
    virtual void toggleExit() = 0;
    // The version check's exit icons (entries with code, thumbnail and url).
    virtual void loadIcon(const eng::Json& list) = 0;
};

ExitPort& exitPort();

} // namespace vn

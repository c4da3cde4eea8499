/*
 * Looks up a call's handler by name and runs it, unless the settings force every call to fail
 * first.
 */
#include "engine/native/StandIn.h"

namespace eng {

CallResult StandIn::invoke(std::string_view function, const NativeArgs& args) {
    if (settings_.callError != 0)
        return {{}, NativeError{settings_.callError, "the native side failed the call " + std::string(function)}};
    auto it = handlers_.find(function);
    if (it == handlers_.end()) return noSuchFunction(function);
    return it->second(args);
}

} // namespace eng

#include "engine/native/StandIn.h"

namespace eng {

CallResult StandIn::invoke(std::string_view function, const NativeArgs& args) {
    auto it = handlers_.find(function);
    if (it == handlers_.end()) return noSuchFunction(function);
    return it->second(args);
}

} // namespace eng

#include "extensions/NativeBridge.h"

#include "AppLinks.h"
#include "engine/core/Log.h"
#include "engine/native/ExtensionHost.h"

namespace vn {

NativeBridge::NativeBridge(std::string extensionId, std::string tag) : tag_(std::move(tag)) {
    if (eng::ExtensionHost* host = AppLinks::getInstance().extensions) context_ = host->createContext(extensionId);
}

NativeBridge::~NativeBridge() {
    // The context outlives this wrapper in the host: nothing may call back into it.
    if (context_) context_->setStatusHandler(nullptr);
}

eng::CallResult NativeBridge::invoke(std::string_view function, eng::NativeArgs args) const {
    if (!context_ || context_->disposed())
        return {{}, eng::NativeError{0, "no extension context"}};
    return context_->call(function, std::move(args));
}

eng::NativeValue NativeBridge::call(std::string_view function, eng::NativeArgs args) const {
    if (!context_) return {};
    auto r = invoke(function, std::move(args));
    if (!r.ok()) {
        eng::logWarn(tag_ + " " + std::string(function) + ": " + r.error->message);
        return {};
    }
    return r.value;
}

void NativeBridge::onStatus(std::function<void(const eng::StatusEvent&)> handler) {
    if (context_) context_->setStatusHandler(std::move(handler));
}

void NativeBridge::release() {
    if (!context_) return;
    context_->setStatusHandler(nullptr);
    context_->dispose();
    context_.reset();
}

} // namespace vn

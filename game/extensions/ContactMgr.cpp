#include "extensions/ContactMgr.h"

#include "AppLinks.h"
#include "engine/core/Log.h"
#include "engine/native/ExtensionHost.h"

namespace vn {

ContactMgr::ContactMgr() {
    eng::ExtensionHost* host = AppLinks::getInstance().extensions;
    if (host) context_ = host->createContext(EXTENSION_ID);
    if (!context_) eng::logInfo("[ContactMgr] context is null.");
}

ContactMgr::~ContactMgr() = default;

namespace {
eng::NativeValue call(const std::shared_ptr<eng::ExtensionContext>& ctx, std::string_view fn, eng::NativeArgs args) {
    if (!ctx) return {};
    auto r = ctx->call(fn, std::move(args));
    if (!r.ok()) {
        eng::logWarn("[ContactMgr] " + std::string(fn) + ": " + r.error->message);
        return {};
    }
    return r.value;
}
} // namespace

int ContactMgr::getDp() { return static_cast<int>(eng::nativeInt(call(context_, "GetDp", {}))); }

std::string ContactMgr::toastMsg(const std::string& msg) { return eng::nativeText(call(context_, "ToastMsg", {msg})); }

std::string ContactMgr::shareImage(const std::string& fileurl, const std::string& popName, const std::string& subject,
                                   const std::string& content) {
    return eng::nativeText(call(context_, "ShareImage", {fileurl, popName, subject, content}));
}

std::string ContactMgr::shareTxt(const std::string& popName, const std::string& subject, const std::string& content) {
    return eng::nativeText(call(context_, "ShareTxt", {popName, subject, content}));
}

std::string ContactMgr::mediaScan(const std::string& file) { return eng::nativeText(call(context_, "MediaScan", {file})); }

bool ContactMgr::isInstalledApp(const std::string& pakage_name) {
    return eng::nativeBool(call(context_, "isInstalledApp", {pakage_name}));
}

} // namespace vn

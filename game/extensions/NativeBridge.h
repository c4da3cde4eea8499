#pragma once
// Common ground of the wrappers of native extensions: the one context of an extension id (none
// when the extension is not installed), calls by function name that log a native error and answer
// null, and the extension's status reports handed to one handler.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/native/ExtensionContext.h"

namespace vn {

class NativeBridge {
public:
    // `tag` prefixes the debug output ("[TnkANE]").
    NativeBridge(std::string extensionId, std::string tag);
    ~NativeBridge();
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;

    bool hasContext() const { return context_ != nullptr; }
    const std::string& tag() const { return tag_; }
    // The call's full result; without a context an error numbered 0.
    eng::CallResult invoke(std::string_view function, eng::NativeArgs args = {}) const;
    // The answer, or null after a native error (written to the debug output).
    eng::NativeValue call(std::string_view function, eng::NativeArgs args = {}) const;
    std::string callText(std::string_view function, eng::NativeArgs args = {}) const {
        return eng::nativeText(call(function, std::move(args)));
    }
    // Every status report of the context, in the order they arrive; replaces an earlier handler.
    void onStatus(std::function<void(const eng::StatusEvent&)> handler);
    // Releases the context; later calls answer null.
    void release();

private:
    std::string tag_;
    std::shared_ptr<eng::ExtensionContext> context_;
};

} // namespace vn

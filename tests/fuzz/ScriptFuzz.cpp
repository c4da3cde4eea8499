// Headless scripts come from the command line's files: any text parses to commands or to one
// error naming its line, and what it yields is within the commands' own rules.
#include "engine/app/Script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool plainPng(const std::string& n) {
    if (n.size() < 5 || n.front() == '.' || n.compare(n.size() - 4, 4, ".png") != 0) return false;
    for (const char c : n)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto r = eng::parseScript(text);
    if (!r.ok()) {
        // A failed parse keeps no commands and names a line that exists.
        if (!r.commands.empty() || r.errorLine < 1 || r.error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    int last = 0;
    for (const auto& c : r.commands) {
        if (c.line <= last) __builtin_trap();
        last = c.line;
        switch (c.verb) {
        case eng::ScriptVerb::Wait:
            if (c.frames < 0) __builtin_trap();
            break;
        case eng::ScriptVerb::Drag:
            if (c.frames < 1 || !std::isfinite(c.x2) || !std::isfinite(c.y2)) __builtin_trap();
            [[fallthrough]];
        case eng::ScriptVerb::Tap:
            if (!std::isfinite(c.x1) || !std::isfinite(c.y1)) __builtin_trap();
            break;
        case eng::ScriptVerb::Screenshot:
            if (!plainPng(c.text) || eng::screenshotFileName(c.text) != c.text) __builtin_trap();
            break;
        case eng::ScriptVerb::Alert:
            if (c.text != "ok" && c.text != "cancel") __builtin_trap();
            break;
        case eng::ScriptVerb::Type:
            if (c.text.empty()) __builtin_trap();
            break;
        default:
            break;
        }
    }
    return 0;
}

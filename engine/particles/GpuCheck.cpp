#include "engine/particles/GpuCheck.h"

#include "engine/render/Renderer.h"

#include <atomic>
#include <cctype>
#include <string>

namespace eng {

namespace {
std::atomic<const Renderer*> g_active{nullptr};
}

bool isSoftwareDriver(std::string_view d) {
    std::string lower(d);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("software") != std::string::npos;
}

bool hardwareRendering(const Renderer& renderer) { return !isSoftwareDriver(renderer.driverDescription()); }

void setActiveRenderer(const Renderer* renderer) { g_active.store(renderer); }
const Renderer* activeRenderer() { return g_active.load(); }

bool hardwareRendering() {
    const Renderer* r = g_active.load();
    return r != nullptr && hardwareRendering(*r);
}

} // namespace eng

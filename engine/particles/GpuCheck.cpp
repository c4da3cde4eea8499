/*
 * Judges from driver and OpenGL renderer strings whether drawing runs in software, by substring
 * search on a lower-case copy. An atomic pointer, not owned here, holds the active renderer so
 * that the hardwareRendering() without arguments can answer for callers that have none.
 */
#include "engine/particles/GpuCheck.h"

#include "engine/render/Renderer.h"

#include <atomic>
#include <cctype>
#include <string>

namespace eng {

namespace {
std::atomic<const Renderer*> g_active{nullptr};
}

namespace {
std::string lowered(std::string_view s) {
    std::string lower(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which bytes above 127 become where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
} // namespace

bool isSoftwareDriver(std::string_view d) { return lowered(d).find("software") != std::string::npos; }

bool isSoftwareRasteriser(std::string_view glRenderer) {
    const std::string lower = lowered(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

bool hardwareRendering(const Renderer& renderer) { return !isSoftwareDriver(renderer.driverDescription()); }

void setActiveRenderer(const Renderer* renderer) { g_active.store(renderer); }
const Renderer* activeRenderer() { return g_active.load(); }

bool hardwareRendering() {
    const Renderer* r = g_active.load();
    return r != nullptr && hardwareRendering(*r);
}

} // namespace eng

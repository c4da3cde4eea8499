/*
 * Gives out serials from one process-wide atomic counter, and chooses the driver description in
 * order: the mutex-guarded override, the VN_FAKE_GPU environment variable, then the backend's own
 * name.
 */
#include "engine/render/Renderer.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {
std::atomic<uint64_t> g_serial{1};
std::mutex g_descMutex;
std::string g_descOverride;
} // namespace

Renderer::Renderer() : serial_(g_serial++) {}

void Renderer::renewSerial() { serial_ = g_serial++; }

void Renderer::setDriverDescriptionOverride(std::string desc) {
    std::lock_guard lock(g_descMutex);
    g_descOverride = std::move(desc);
}

std::string Renderer::driverDescription() const {
    {
        std::lock_guard lock(g_descMutex);
        if (!g_descOverride.empty()) return g_descOverride;
    }
    // Unset, empty or starting with 0 counts as off.
    if (const char* fake = std::getenv("VN_FAKE_GPU"); fake && fake[0] && fake[0] != '0')
        return "OpenGL ES 3.0 (headless stand-in GPU)";
    return backendName();
}

} // namespace eng

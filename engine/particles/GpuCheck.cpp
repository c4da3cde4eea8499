#include "engine/particles/GpuCheck.h"

#include "engine/render/Renderer.h"

#include <cctype>
#include <string>

namespace eng {

bool isSoftwareDriver(std::string_view d) {
    std::string lower(d);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("software") != std::string::npos;
}

bool hardwareRendering(const Renderer& renderer) { return !isSoftwareDriver(renderer.driverDescription()); }

} // namespace eng

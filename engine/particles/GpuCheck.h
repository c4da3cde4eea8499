#pragma once
// Whether particle effects should be made: callers skip them when the GPU driver's description, in lower
// case, contains "software". Renderer::setDriverDescriptionOverride (or VN_FAKE_GPU=1) lets headless runs
// report a hardware-like driver so the effects' code runs.
#include <string_view>

namespace eng {

class Renderer;

bool isSoftwareDriver(std::string_view driverDescription);
// True when an OpenGL renderer string names a rasteriser that runs on the processor (llvmpipe,
// softpipe, "Software Rasterizer"): SDL's OpenGL renderer reports itself accelerated there, and
// our own software drawing is several times cheaper.
bool isSoftwareRasteriser(std::string_view glRenderer);
// True when the renderer's driver is not a software one.
bool hardwareRendering(const Renderer& renderer);

// The renderer the app draws with, for code that has none at hand (the app sets it once it made its
// renderer and clears it before destroying it). Without one, hardwareRendering() answers false.
void setActiveRenderer(const Renderer* renderer);
const Renderer* activeRenderer();
bool hardwareRendering();

} // namespace eng

/*
 * Connects the particle simulation to the display tree. advanceTime() steps the emitter, render()
 * turns its live particles into rotated, tinted quads, and localBounds() measures them. Particle
 * state lives in emitter_ alone; this class adds the texture and blend mode.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSupport.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Effects draw from their own source so they never shift the game's random sequence.
Random& effectsRandom() {
    // Built on first use and shared by the systems created without a Random, so what one effect
    // draws depends on the draws before it. The static lifetime suits the emitter, which keeps a
    // reference.
    static Random r(0xEFFEC75ULL);
    return r;
}

// Packs red into the top byte and alpha into the lowest. Colour (1, 0.5, 0, 1) at alpha 0.5 gives
// 0xFF800080, as 127.5 rounds to 128.
uint32_t rgba(const ColorF& c, double alpha) {
    auto b = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a * alpha);
}
} // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, Texture texture, Random* random)
    : texture_(std::move(texture)), emitter_(std::move(config), random ? *random : effectsRandom()) {
    // Reads the emitter's configuration because the parameter has been moved from.
    setBlendMode(emitter_.config().additive ? BlendMode::Add : BlendMode::Normal);
    setTouchable(false);
}

std::unique_ptr<ParticleSystem> ParticleSystem::fromXml(const std::string& xml, Texture texture, Random* random) {
    std::string err;
    auto cfg = ParticleConfig::parse(xml, &err);
    if (!cfg) {
        logWarn(err);
        return nullptr;
    }
    return std::make_unique<ParticleSystem>(std::move(*cfg), std::move(texture), random);
}

void ParticleSystem::advanceTime(double dt) {
    if (isDisposed()) return;
    emitter_.advance(dt);
}

Rect ParticleSystem::localBounds() const {
    const auto& ps = emitter_.particles();
    // With no particles the bounds shrink to a point at the emitter.
    if (ps.empty()) return {emitter_.emitterX, emitter_.emitterY, 0, 0};
    double l = ps[0].x, t = ps[0].y, r = l, b = t;
    for (const auto& p : ps) {
        const double h = p.size / 2;
        l = std::min(l, p.x - h); t = std::min(t, p.y - h);
        r = std::max(r, p.x + h); b = std::max(b, p.y + h);
    }
    return {l, t, r - l, b - t};
}

void ParticleSystem::render(RenderSupport& support, double parentAlpha) {
    const auto& ps = emitter_.particles();
    if (ps.empty() || parentAlpha <= 0) return;
    const Texture* tex = texture_.valid() ? &texture_ : nullptr;
    // Keep the picture's proportions: size is the particle's width.
    const double aspect = texture_.valid() && texture_.width() > 0 ? texture_.height() / texture_.width() : 1.0;
    static const Point uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& p : ps) {
        // A texture 50 wide and 100 high has aspect 2, so size 20 gives half extents 10 and 20.
        const double hw = p.size / 2, hh = p.size * aspect / 2;
        const double cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        auto corner = [&](double dx, double dy) { return Point{p.x + dx * cs - dy * sn, p.y + dx * sn + dy * cs}; };
        // The order, top left, top right, bottom left, bottom right, must match uv.
        const Point corners[4] = {corner(-hw, -hh), corner(hw, -hh), corner(-hw, hh), corner(hw, hh)};
        const uint32_t c = rgba(p.color, parentAlpha);
        const uint32_t colors[4] = {c, c, c, c};
        support.drawQuad(tex, corners, uv, colors);
    }
}

} // namespace eng

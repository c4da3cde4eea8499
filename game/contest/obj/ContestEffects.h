#pragma once
// The effects every contest animal carries: the item popup above it (refill, speed-up,
// slow-down), the three particle systems of the box effects (made only on a hardware renderer)
// and the pickup flash. The actor owns the displays; this keeps the pointers.
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"

namespace vn {

struct ContestEffects {
    eng::MovieClip* popup = nullptr;
    eng::ParticleSystem* dec = nullptr;
    eng::ParticleSystem* inc = nullptr;
    eng::ParticleSystem* energy = nullptr;
    eng::Armature* item = nullptr;

    // Adds them to `owner` and to their clocks.
    void build(eng::Sprite& owner);
    // The pickup flash plays once.
    void flash();
    void stopParticles();
    // Off the animation and skeleton clocks.
    void release();
};

} // namespace vn

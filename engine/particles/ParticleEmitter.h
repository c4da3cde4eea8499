#pragma once
// The simulation behind a particle system, free of drawing: emission, motion and ageing of particles.
// Every draw comes from the injected Random, so the same seed and steps give the same particles.
#include "engine/core/Random.h"
#include "engine/particles/ParticleConfig.h"

#include <vector>

namespace eng {

struct Particle {
    double x = 0, y = 0;                 // relative to the system's origin
    double startX = 0, startY = 0;       // emitter position at birth
    double vx = 0, vy = 0;
    double radialAccel = 0, tangentialAccel = 0;
    double emitRadius = 0, emitRadiusDelta = 0, emitRotation = 0, emitRotationDelta = 0;  // radial
    double size = 0, sizeDelta = 0, rotation = 0, rotationDelta = 0;
    ColorF color, colorDelta;
    double age = 0, lifespan = 0;
};

class ParticleEmitter {
public:
    ParticleEmitter(ParticleConfig config, Random& random);

    // Emits for `duration` seconds; < 0 uses the configuration's duration (< 0 there: until stop()).
    void start(double duration = -1);
    // Stops emitting; live particles fade out their lives unless clear is set.
    void stop(bool clear = false);
    void advance(double dt);

    bool emitting() const { return emitLeft_ != 0; }
    size_t numParticles() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    size_t totalEmitted() const { return totalEmitted_; }

    double emitterX = 0, emitterY = 0;
    const ParticleConfig& config() const { return config_; }
    ParticleConfig& config() { return config_; }   // run-time colours and positions change here

private:
    double draw(double base, double variance);
    void emitOne();
    void update(Particle& p, double dt);

    ParticleConfig config_;
    Random& random_;
    std::vector<Particle> particles_;
    double emitLeft_ = 0;      // seconds; < 0 = without end
    double frameTime_ = 0;     // emission accumulator
    size_t totalEmitted_ = 0;
};

} // namespace eng

/*
 * Simulates particles from birth to death. advance() does the stepping: it ages and moves the
 * living, closes the gaps left by the dead, then emits what has fallen due. start() and stop()
 * merely set emitLeft_, whose sign selects endless, finished or timed emission. emitOne() makes
 * all random draws at birth and stores changes as rates per second, so update() is plain
 * integration.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}

ParticleEmitter::ParticleEmitter(ParticleConfig config, Random& random) : config_(std::move(config)), random_(random) {
    // The max guards a configuration built by hand: a negative count would turn into a huge
    // size_t.
    particles_.reserve(static_cast<size_t>(std::max(0, config_.maxParticles)));
}

// An explicit 0 emits nothing, while a negative argument defers to the configuration. frameTime_
// is left alone, so a restart during emission keeps the fraction already gathered.
void ParticleEmitter::start(double duration) {
    const double d = duration >= 0 ? duration : config_.duration;
    emitLeft_ = d < 0 ? -1 : d;
    if (d == 0) emitLeft_ = 0;
}

void ParticleEmitter::stop(bool clear) {
    emitLeft_ = 0;
    // Dropping the gathered fraction makes a later start() wait a full interval before its first
    // particle.
    frameTime_ = 0;
    if (clear) particles_.clear();
}

// With base 100, variance 20 and a random value of 0.75 the result is 100 + 20 * 0.5 = 110. Zero
// variance consumes no random number, so making a variance non-zero shifts the sequence for the
// draws after it.
double ParticleEmitter::draw(double base, double variance) {
    if (variance == 0) return base;
    return base + variance * (random_.nextDouble() * 2.0 - 1.0);
}

// The order of the draws is part of the result: swapping two of them gives different particles for
// the same seed.
void ParticleEmitter::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    // The floor keeps the divisions by lifespan below finite.
    p.lifespan = std::max(0.01, draw(c.lifespan, c.lifespanVariance));
    p.startX = emitterX;
    p.startY = emitterY;
    p.x = draw(emitterX, c.sourceVarianceX);
    p.y = draw(emitterY, c.sourceVarianceY);
    const double angle = draw(c.angle, c.angleVariance) * kDeg;
    const double speed = draw(c.speed, c.speedVariance);
    p.vx = std::cos(angle) * speed;
    p.vy = -std::sin(angle) * speed;   // counter-clockwise on screen: up is negative y
    const double r0 = draw(c.maxRadius, c.maxRadiusVariance);
    const double r1 = draw(c.minRadius, c.minRadiusVariance);
    p.emitRadius = r0;
    // A rate per second: from radius 100 to 0 over 2 s is -50.
    p.emitRadiusDelta = (r1 - r0) / p.lifespan;
    p.emitRotation = angle;
    p.emitRotationDelta = draw(c.rotatePerSecond, c.rotatePerSecondVariance) * kDeg;
    p.radialAccel = draw(c.radialAccel, c.radialAccelVariance);
    p.tangentialAccel = draw(c.tangentialAccel, c.tangentialAccelVariance);
    const double s0 = std::max(0.1, draw(c.startSize, c.startSizeVariance));
    const double s1 = c.endSize < 0 ? s0 : std::max(0.1, draw(c.endSize, c.endSizeVariance));
    p.size = s0;
    p.sizeDelta = (s1 - s0) / p.lifespan;
    const double sp0 = draw(c.startSpin, c.startSpinVariance) * kDeg;
    const double sp1 = draw(c.endSpin, c.endSpinVariance) * kDeg;
    p.rotation = sp0;
    p.rotationDelta = (sp1 - sp0) / p.lifespan;
    // Clamping both end colours before taking the difference keeps the blend between them within 0
    // to 1 for the particle's life.
    auto clamp01 = [](double v) { return std::clamp(v, 0.0, 1.0); };
    const ColorF a{clamp01(draw(c.startColor.r, c.startColorVariance.r)), clamp01(draw(c.startColor.g, c.startColorVariance.g)),
                   clamp01(draw(c.startColor.b, c.startColorVariance.b)), clamp01(draw(c.startColor.a, c.startColorVariance.a))};
    const ColorF b{clamp01(draw(c.endColor.r, c.endColorVariance.r)), clamp01(draw(c.endColor.g, c.endColorVariance.g)),
                   clamp01(draw(c.endColor.b, c.endColorVariance.b)), clamp01(draw(c.endColor.a, c.endColorVariance.a))};
    p.color = a;
    p.colorDelta = {(b.r - a.r) / p.lifespan, (b.g - a.g) / p.lifespan, (b.b - a.b) / p.lifespan, (b.a - a.a) / p.lifespan};
    // Radial particles sit on a circle around the emitter, so this replaces the scattered position
    // drawn above.
    if (c.type == ParticleConfig::Type::Radial) {
        p.x = p.startX + std::cos(p.emitRotation) * p.emitRadius;
        p.y = p.startY - std::sin(p.emitRotation) * p.emitRadius;
    }
    particles_.push_back(p);
    ++totalEmitted_;
}

void ParticleEmitter::update(Particle& p, double dt) {
    const ParticleConfig& c = config_;
    if (c.type == ParticleConfig::Type::Radial) {
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        p.x = p.startX + std::cos(p.emitRotation) * p.emitRadius;
        p.y = p.startY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const double dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids dividing by zero for a particle exactly on the emitter; its direction
        // is then (0, 0) and gravity alone acts.
        const double dist = std::max(0.01, std::hypot(dx, dy));
        const double rx = dx / dist, ry = dy / dist;
        // Counter-clockwise on screen (y down) turns (rx, ry) into (ry, -rx).
        const double tx = ry, ty = -rx;
        // Velocity changes before position, so the new speed already counts in this step; swapping
        // them would alter the paths.
        p.vx += (c.gravityX + rx * p.radialAccel + tx * p.tangentialAccel) * dt;
        p.vy += (c.gravityY + ry * p.radialAccel + ty * p.tangentialAccel) * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
    }
    p.size = std::max(0.0, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
}

void ParticleEmitter::advance(double dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    // Age and drop dead particles, keeping order so drawing stays stable.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifespan) continue;
        update(p, dt);
        if (w != i) particles_[w] = p;
        ++w;
    }
    // Shrinking before emission lets slots freed in this step be refilled in it.
    particles_.resize(w);

    if (emitLeft_ != 0) {
        const double rate = config_.effectiveEmissionRate();
        // A timed emission counts just its remaining time: with 0.04 s left, a step of 0.1 s adds
        // 0.04.
        const double step = emitLeft_ > 0 ? std::min(dt, emitLeft_) : dt;
        if (rate > 0) {
            const double interval = 1.0 / rate;
            frameTime_ += step;
            // Fixed steps do not add up exactly: a hair short of the interval counts as reached.
            const size_t cap = static_cast<size_t>(std::max(0, config_.maxParticles));
            size_t due = 0;
            // At 50 per second the interval is 0.02 s, so a step of 0.05 s emits two particles and
            // carries 0.01 s over.
            while (frameTime_ >= interval - 1e-9) {
                // More due in one step than the cap holds: the rest would be dropped anyway.
                if (due++ > cap) {
                    frameTime_ = std::fmod(frameTime_, interval);
                    break;
                }
                frameTime_ -= interval;
                // The interval is spent even when the cap is reached, so no backlog bursts out
                // once particles die.
                if (particles_.size() < cap) emitOne();
            }
        }
        if (emitLeft_ > 0) {
            emitLeft_ -= step;
            // Rounding residue must become exactly 0, because emitting() tests for non-zero.
            if (emitLeft_ <= 1e-9) emitLeft_ = 0;
        }
    }
}

} // namespace eng

#pragma once
// A particle effect on the display tree: emits textured quads by a ParticleConfig and moves them on the
// animation clock (add it to a Juggler with its lifetimeRef()). Deterministic for a given Random.
#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/texture/Texture.h"

#include <memory>
#include <string>

namespace eng {

class ParticleSystem : public DisplayObject, public Animatable {
public:
    // random: the source of every draw; null uses the effects' own source (never the game's).
    ParticleSystem(ParticleConfig config, Texture texture, Random* random = nullptr);
    // Null when the XML is not a particle configuration (logged).
    static std::unique_ptr<ParticleSystem> fromXml(const std::string& xml, Texture texture, Random* random = nullptr);

    // Emits for `duration` seconds; no argument: the configuration's duration (normally until stop()).
    void start(double duration = -1) { emitter_.start(duration); }
    // Stops emitting; live particles finish their lives unless clear is set.
    void stop(bool clear = false) { emitter_.stop(clear); }
    bool isEmitting() const { return emitter_.emitting(); }
    size_t numParticles() const { return emitter_.numParticles(); }

    // Where new particles are born, in the system's own coordinates.
    double emitterX() const { return emitter_.emitterX; }
    double emitterY() const { return emitter_.emitterY; }
    void setEmitterX(double v) { emitter_.emitterX = v; }
    void setEmitterY(double v) { emitter_.emitterY = v; }
    void setEmitterPosition(double px, double py) { emitter_.emitterX = px; emitter_.emitterY = py; }

    // Colours of particles born from now on.
    const ColorF& startColor() const { return emitter_.config().startColor; }
    const ColorF& endColor() const { return emitter_.config().endColor; }
    void setStartColor(const ColorF& c) { emitter_.config().startColor = c; }
    void setEndColor(const ColorF& c) { emitter_.config().endColor = c; }
    void setStartColorVariance(const ColorF& c) { emitter_.config().startColorVariance = c; }
    void setEndColorVariance(const ColorF& c) { emitter_.config().endColorVariance = c; }

    const Texture& texture() const { return texture_; }
    void setTexture(Texture t) { texture_ = std::move(t); }
    ParticleEmitter& emitter() { return emitter_; }
    const ParticleEmitter& emitter() const { return emitter_; }

    void advanceTime(double dt) override;
    void render(RenderSupport& support, double parentAlpha) override;
    // Particles ignore touches.
    DisplayObject* hitTest(Point) override { return nullptr; }

protected:
    Rect localBounds() const override;

private:
    Texture texture_;
    ParticleEmitter emitter_;
};

} // namespace eng

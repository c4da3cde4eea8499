#pragma once
// The figure of a contest animal inside its actor: the species' contest skeleton (or an empty
// stand-in when the downloaded skeletons lack it) at the species' body scale, its equipment in the
// bone "item", the star grade's body skins and face, the team's marker bones. Shared by the
// race's runners and the arena's pushers; the actor owns the display, this keeps the pointers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/DelayedCall.h"
#include "engine/display/Container.h"
#include "engine/display/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"

namespace vn {

class VuviduData;

class ContestFigure {
public:
    // Shows the animal in `owner` at child index `at`: a new skeleton only for another species,
    // then equipment, skins, face and the bones "dust" (hidden), "select" and "arrow" (the
    // player's only), posed at once.
    void show(eng::Sprite& owner, const VuviduData* data, bool mine, size_t at);
    // Off the display and the skeleton clock.
    void release(eng::Sprite& owner);

    eng::DisplayObject* display() const { return arm_ ? static_cast<eng::DisplayObject*>(arm_) : blank_; }
    eng::Armature* armature() const { return arm_; }
    int skin() const { return skin_; }
    double bodyScale() const { return bodyScale_; }
    const std::string& species() const { return species_; }

    // Pace 1, the animation, then the body skins held again.
    void ani(const std::string& name);
    // "return" shows the normal face, any other name that face frame.
    void eyeAni(const std::string& name);
    // The art faces left; otherwise mirrored.
    void changeDir(bool left);
    void setTimeScale(double pace);
    // The named bone's display, or none.
    eng::Container* bone(const std::string& name) const;

    // 3 s later the "arrow" bone fades out in 0.3 s (the player's marker after the start).
    eng::CallHandle fadeArrowLater(eng::LifetimeRef owner);

    // Power, energy and speed of an animal, each within [0, maxStat]: the player's own species
    // with its equipped item, every other animal from the totals it carries.
    static std::array<double, 3> stats(const VuviduData& data, bool mine, int64_t maxStat);

    // A particle system of the particle atlas from its configuration; none when either is missing.
    static std::unique_ptr<eng::ParticleSystem> particles(const std::string& config, const std::string& texture, double y);

private:
    void applySkins();

    eng::Armature* arm_ = nullptr;
    eng::Sprite* blank_ = nullptr;
    std::string species_;
    double bodyScale_ = 1;
    int skin_ = 0;
};

} // namespace vn

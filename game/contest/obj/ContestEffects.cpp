/*
 * Hangs a popup clip, up to three particle systems and a hidden skeleton on the actor, then keeps
 * bare pointers to them. A particle system or skeleton that is not made leaves its pointer null,
 * so the later calls test before use. release has to run while the actor still holds the displays,
 * because it hands their pointers to the clocks.
 */
#include "contest/obj/ContestEffects.h"

#include <memory>

#include "Assets.h"
#include "contest/obj/ContestFigure.h"
#include "engine/anim/Juggler.h"
#include "engine/particles/GpuCheck.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/AniMgr.h"

namespace vn {

void ContestEffects::build(eng::Sprite& owner) {
    auto pop = std::make_unique<eng::MovieClip>(Assets::getVuviduAddon().getTextures("effPopup"), 30);
    pop->stop();
    // The pivot at the bottom centre lets the popup grow upward from its foot; scale 0 keeps it
    // unseen until something enlarges it.
    pop->setPivot(pop->width() / 2, pop->height());
    pop->setPosition(30, -70);
    pop->setScale(0);
    pop->setTouchable(false);
    popup = owner.addChild(std::move(pop));
    if (eng::hardwareRendering()) {
        dec = owner.addChild(ContestFigure::particles("ParticleConfigDec", "starPS0000", -50));
        inc = owner.addChild(ContestFigure::particles("ParticleConfigInc", "starPS0000", 0));
        energy = owner.addChild(ContestFigure::particles("ParticleConfigInc", "energyPS0000", 0));
        // energy shares the configuration of inc, so its own colour, fading from opaque to clear,
        // is set here.
        if (energy) {
            energy->setStartColor({0.7, 1, 0, 1});
            energy->setEndColor({0.7, 1, 0, 0});
        }
        for (eng::ParticleSystem* ps : {dec, inc, energy})
            if (ps) eng::Juggler::main().add(*ps);
    }
    if (eng::SkeletonFactory* f = AniMgr::getInstance().getTempFactory()) {
        if (auto eff = f->buildArmature("A_item")) {
            eff->setY(-50);
            eff->setVisible(false);
            eff->setTouchable(false);
            item = owner.addChild(std::move(eff));
            eng::SkeletonClock::shared().add(item);
        }
    }
}

void ContestEffects::flash() {
    if (!item) return;
    item->setVisible(true);
    item->gotoAndPlay("a1");
}

void ContestEffects::stopParticles() {
    for (eng::ParticleSystem* ps : {dec, inc, energy})
        if (ps) ps->stop();
}

void ContestEffects::release() {
    if (item) eng::SkeletonClock::shared().remove(item);
    for (eng::ParticleSystem* ps : {dec, inc, energy})
        if (ps) eng::Juggler::main().remove(ps);
}

} // namespace vn

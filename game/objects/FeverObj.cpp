/*
 * Builds its effects hidden in the constructor, then init() and destroy() switch them on and off
 * for each fever. init() plays the burst, whose completion calls burstDone() to bring in the light
 * and stars. Meanwhile the quad's listener passes touches to touchHandler(), which asks the room
 * for a hit and places a spark. The listener id touch_ doubles as the running flag, so a second
 * init() or destroy() in a row does nothing.
 */
#include "objects/FeverObj.h"

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/input/TouchEvent.h"
#include "engine/particles/GpuCheck.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonClock.h"
#include "gameManager/AniMgr.h"
#include "gameManager/RoomMgr.h"

namespace vn {

namespace {

// Returns null when the factory or the named armature is not there, so feverData and lightData are
// checked before use.
eng::Armature* addArmature(eng::Sprite& to, const char* name, double x, double y) {
    eng::SkeletonFactory* f = AniMgr::getInstance().getMyFactory();
    if (!f) return nullptr;
    auto arm = f->buildArmature(name);
    if (!arm) return nullptr;
    arm->setPosition(x, y);
    arm->setTouchable(false);
    arm->setVisible(false);
    return to.addChild(std::move(arm));
}

} // namespace

FeverObj::FeverObj(RoomMgr* roomMgr) : _roomMgr(roomMgr) {
    auto quad = std::make_unique<eng::Quad>(480, 800, 0x000000);
    quad->setAlpha(0);
    qd = addChild(std::move(quad));
    feverData = addArmature(*this, "A_fever", 242, 205);
    lightData = addArmature(*this, "A_fever_light", 235, 102);
    // The star system exists only with hardware rendering and when its config loads; otherwise
    // starPs stays null and the fever runs without stars.
    if (eng::hardwareRendering()) {
        if (const auto xml = Assets::createText("ParticleConfigFever")) {
            if (auto ps = eng::ParticleSystem::fromXml(*xml, Assets::getParticle().texture("feverStarPS0000"))) {
                ps->setEmitterX(240);
                ps->setEmitterY(400);
                ps->setTouchable(false);
                ps->setVisible(false);
                starPs = addChild(std::move(ps));
            }
        }
    }
    for (eng::MovieClip*& hit : vCol) {
        auto clip = std::make_unique<eng::MovieClip>(Assets::getParticle().getTextures("feverHitEff"), 30);
        clip->stop();
        clip->setLoop(false);
        clip->setPivot(clip->quadWidth() / 2, clip->quadHeight() / 2);
        clip->setTouchable(false);
        clip->setVisible(false);
        eng::MovieClip* c = addChild(std::move(clip));
        c->addEventListener(eng::events::Complete, [c](eng::Event&) { c->setVisible(false); });
        hit = c;
    }
    setVisible(false);
}

void FeverObj::init() {
    if (touch_) return;
    setVisible(true);
    eng::SkeletonClock& clock = eng::SkeletonClock::shared();
    if (lightData) lightData->setVisible(false);
    if (starPs) starPs->setVisible(false);
    if (feverData) {
        feverData->setVisible(true);
        clock.add(feverData);
        burstDone_ = feverData->onComplete([this](eng::Armature&, const std::string&) { burstDone(); });
        feverData->gotoAndPlay("a1");
    } else {
        // Without a burst nothing would report completion, so the next stage starts at once.
        burstDone();
    }
    // The sparks advance only while on the juggler, and destroy() takes them off again.
    for (eng::MovieClip* c : vCol) eng::Juggler::main().add(*c);
    touch_ = qd->addEventListener(eng::events::Touch,
                                  [this](eng::Event& e) { touchHandler(static_cast<eng::TouchEvent&>(e)); });
}

void FeverObj::burstDone() {
    eng::SkeletonClock& clock = eng::SkeletonClock::shared();
    if (feverData) {
        feverData->setVisible(false);
        clock.remove(feverData);
        // init() adds a new listener for each fever, so a kept one would make burstDone() run
        // twice next time.
        if (burstDone_) feverData->removeListener(burstDone_);
        burstDone_ = 0;
    }
    if (lightData) {
        lightData->setVisible(true);
        clock.add(lightData);
        lightData->gotoAndPlay("a1");
    }
    if (starPs) {
        starPs->setVisible(true);
        eng::Juggler::main().add(*starPs);
        starPs->start();
    }
}

void FeverObj::destroy() {
    if (!touch_) return;
    qd->removeEventListener(eng::events::Touch, touch_);
    touch_ = 0;
    setVisible(false);
    eng::SkeletonClock& clock = eng::SkeletonClock::shared();
    // A fever cut short during the burst must not start the light and stars behind a hidden overlay.
    if (feverData) {
        clock.remove(feverData);
        if (burstDone_) feverData->removeListener(burstDone_);
        burstDone_ = 0;
    }
    if (lightData) clock.remove(lightData);
    if (starPs) {
        starPs->stop(true);
        eng::Juggler::main().remove(starPs);
    }
    for (eng::MovieClip* c : vCol) {
        c->stop();
        c->setVisible(false);
        eng::Juggler::main().remove(c);
    }
}

void FeverObj::touchHandler(eng::TouchEvent& e) {
    // Only the start of a touch counts, so dragging or holding scores no further hits.
    if (e.phase() != eng::TouchPhase::Began || !_roomMgr) return;
    // Overlay coordinates, which are also the sparks' since they are its children.
    const eng::Point at = e.getLocation(this);
    if (!_roomMgr->chkFeverAngel(at)) return;
    eng::MovieClip* c = vCol[static_cast<size_t>(colIdx)];
    c->setPosition(at.x, at.y);
    // The clip may still be playing an earlier hit; rewinding restarts it from the first frame.
    c->setCurrentFrame(0);
    c->setVisible(true);
    c->play();
    // Turns go 0, 1, 2, 0, so a fourth quick hit takes over the first spark.
    colIdx = (colIdx + 1) % static_cast<int>(vCol.size());
}

} // namespace vn

#pragma once
// One pusher of the pushing contest: its team's animal in the arena, with the physical state the
// contest moves and collides, the retarget and charge clocks the contest drives, stamina with its
// bar, power mode, the item-box effects and the figure, label and effects that show it. A fallen
// pusher takes its team's next animal (re-entry). Frame counts are frames of the contest's loop;
// tweens and delayed calls run in seconds and die with the pusher.
#include <memory>
#include <string>

#include "contest/obj/ContestEffects.h"
#include "contest/obj/ContestFigure.h"
#include "contest/obj/SlamObj.h"
#include "engine/anim/DelayedCall.h"
#include "engine/display/MovieClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"

namespace vn {

class ContestBarObj;
class SlamArena;
class VuviduData;

class SlamVuvidu : public SlamObj {
public:
    static constexpr double POWER_M = 600;
    static constexpr int POWER_ACTIVE_T = 180;
    static constexpr int CHARGE_T = 25;
    static constexpr int BOX_REFILL = 0, BOX_SPEEDUP = 1, BOX_SLOWDOWN = 2;
    static constexpr int TYPE_BOX = 2;

    SlamVuvidu(std::shared_ptr<VuviduData> data, int idx, std::string nick, SlamArena& arena, bool faceRight = false);

    // Start of play: stats of the current animal, full stamina, in play, the first retarget soon.
    void init();
    // The team's next animal drops in at the centre; in play 0.3 s later.
    void reinputVuvidu(std::shared_ptr<VuviduData> data);
    // An opponent waits 1 to 240 steps for its next charge; the player's pusher is only idle.
    void resetSlamTime();
    void resetStamina(bool animate = false);
    // The touch loss, at most once per 0.1 s.
    void decStaminaNormal(double amount);
    // The hit loss.
    void decStamina(double amount);
    void slamOn();
    void slamOff();
    void powerOn();
    void powerOff();
    bool getPowerOn() const { return powerOn_; }
    // The SLAM button: the charge starts at the next steering step. Only an asked charge starts
    // the player's pusher, whatever its idle clock holds.
    void askCharge();
    bool chargeAsked() const { return chargeAsked_; }
    void clearChargeAsk() { chargeAsked_ = false; }
    // The pusher's side of taking a pickup; the box draws its effect.
    void eatItemEff(int type);
    // Ends the item-box effects.
    void stopActive();
    void ani(const std::string& name);
    void eyeAni(const std::string& name);
    void gotoGameover();
    void changeDir(bool left);
    int getLv() const;
    void changeVuviduSkin();
    void destroy();

    // The state the contest reads and writes.
    double vx() const { return _vx; }
    double vy() const { return _vy; }
    void setVx(double v) { _vx = v; }
    void setVy(double v) { _vy = v; }
    double si() const { return 60; }
    double m() const { return _m; }
    double speed() const { return _speed; }
    int t() const { return _t; }
    void setT(int v) { _t = v; }
    SlamObj* target() const { return target_; }
    void setTarget(SlamObj* t) { target_ = t; }
    int tf() const { return _tf; }
    void setTf(int v) { _tf = v; }
    SlamVuvidu* cmc() const { return cmc_; }
    void setCmc(SlamVuvidu* v) { cmc_ = v; }
    int doubleHit() const { return doubleHit_; }
    void setDoubleHit(int v) { doubleHit_ = v; }
    int rank() const { return rank_; }
    void setRank(int r) { rank_ = r; }
    int powerT() const { return _powerT; }
    void setPowerT(int v) { _powerT = v; }
    int vuviduIdx() const { return idx_; }

    // For tests and the display.
    bool charging() const { return charging_; }
    bool speedupOn() const { return spedUp_; }
    bool speeddnOn() const { return slowedDown_; }
    bool gateOpen() const { return gate_; }
    double stamina() const { return stamina_; }
    double fullStamina() const { return defaultStamina_; }
    double defaultMass() const { return defaultM_; }
    double baseSpeed() const { return defaultSpeed_; }
    int skin() const { return figure_.skin(); }
    int lastBoxEffect() const { return lastBox_; }
    const std::string& aniType() const { return aniType_; }
    const std::shared_ptr<VuviduData>& data() const { return data_; }
    eng::Armature* figure() const { return figure_.armature(); }
    eng::DisplayObject* figureDisplay() const { return figure_.display(); }
    const ContestBarObj* label() const { return label_; }
    const eng::MovieClip* effPopup() const { return fx_.popup; }
    bool built() const { return built_; }
    void dispose() override;

private:
    void build();
    void showLook();
    void calcMass();
    void calcSpeed();
    void setBarTo(bool animate);
    void hidePopup();
    std::string nickText() const;
    void cancelCalls();

    SlamArena& arena_;
    std::shared_ptr<VuviduData> data_;
    std::string nick_;
    int idx_;
    bool faceRight_;
    bool built_ = false;

    ContestFigure figure_;
    ContestBarObj* label_ = nullptr;
    ContestEffects fx_;

    double _vx = 0, _vy = 0;
    double _m = 60, _speed = 0.3;
    double defaultM_ = 60, defaultSpeed_ = 0.3;
    double stamina_ = 1, defaultStamina_ = 1;
    int _t = 0;
    SlamObj* target_ = nullptr;
    int _tf = -1;
    SlamVuvidu* cmc_ = nullptr;
    int doubleHit_ = -1;
    int rank_ = 0;
    int _powerT = 0;
    bool powerOn_ = false, charging_ = false, spedUp_ = false, slowedDown_ = false, gate_ = true;
    bool chargeAsked_ = false;
    int lastBox_ = -1;
    std::string aniType_;

    eng::CallHandle gateCall_, popupCall_, arrowCall_, initCall_;
};

} // namespace vn

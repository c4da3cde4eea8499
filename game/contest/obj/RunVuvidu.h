#pragma once
// One runner of the race: the figure of its team's current animal with its label, its stats as
// jump length, stamina and acceleration, its waypoints, its relay to the team's next animal, and
// the effects of power mode, item boxes and ice. Frame counts are frames of the race's loop;
// tweens and delayed calls run in seconds and die with the runner.
#include <memory>
#include <string>
#include <vector>

#include "contest/obj/ContestEffects.h"
#include "contest/obj/ContestFigure.h"
#include "contest/obj/RunHitObj.h"
#include "engine/anim/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"

namespace vn {

class ContestBarObj;
class RunItem;
class RunRace;
class VuviduData;

class RunVuvidu : public RunHitObj {
public:
    static constexpr double DEFAULT_M = 50;
    static constexpr double POWER_M = 100;
    static constexpr int POWER_ACTIVE_T = 180;
    static constexpr int CHANGE_T = 45;
    static constexpr int TYPE_GOLD = 0, TYPE_RUBY = 1, TYPE_HURDLE = 2, TYPE_ITEM = 3;
    // Stats beyond this make a jump outlast its button's cooldown; below 0 they stall a runner.
    static constexpr int STAT_MAX = 2000;

    RunVuvidu(std::shared_ptr<VuviduData> data, int idx, std::string nick, RunRace& race);

    // Stats of the current animal; starts running.
    void init();
    void initPath(const std::vector<RunItem*>& coins, int changePos0, int changePos1);
    // The next coin as target, or null when none is left (the runner then spurts).
    RunItem* nextPath();
    // Coins left after the current target.
    int getPathCnt() const { return static_cast<int>(_vPos.size() - next_); }
    int pathCnt() const { return pathCnt_; }
    RunItem* target() const { return _target; }
    void setTarget(RunItem* t) { _target = t; }

    void move();
    void startJump();
    void resetJumpTime();
    void resetStamina(bool animate = false);
    void decStaminaNormal(double amount);
    void powerOn();
    void powerOff();
    // The pickup effect; for a box also its drawn effect. 4 when the box froze the others, else -1.
    int eatItemEff(int kind);
    void iceAct();
    void stopActive();
    void reinputVuvidu(std::shared_ptr<VuviduData> data);
    void gotoGameover(bool won);
    bool chkSound(int kind) override;
    void changeDir(bool left);
    void ani(const std::string& name);
    void eyeAni(const std::string& name);
    void destroy();

    // State the race reads and writes.
    double speed() const { return _speed; }
    bool jumpFlag() const { return _jumpFlag; }
    bool spurtFlag() const { return _spurtFlag; }
    int changeTi() const { return _changeTi; }
    bool getPowerOn() const { return _powerOn; }
    int powerT() const { return _powerT; }
    void setPowerT(int t) { _powerT = t; }
    int rank() const { return _rank; }
    void setRank(int r) { _rank = r; }

    // For tests and the display.
    int jumpLength() const { return _str; }
    int jumpT() const { return _jumpT; }
    double stamina() const { return _stamina; }
    double fullStamina() const { return default_stamina; }
    double baseSpeed() const { return default_speed; }
    bool speedupOn() const { return _speedupOn; }
    bool speeddnOn() const { return _speeddnOn; }
    bool frozen() const { return frozen_; }
    bool finished() const { return _aniType == "act"; }
    int jumpCountdown() const { return _tf; }
    int skin() const { return figure_.skin(); }
    const std::string& aniType() const { return _aniType; }
    const std::shared_ptr<VuviduData>& data() const { return data_; }
    eng::Armature* figure() const { return figure_.armature(); }
    eng::DisplayObject* figureDisplay() const;
    const ContestBarObj* label() const { return label_; }
    const eng::MovieClip* effPopup() const { return fx_.popup; }
    const eng::Image* iceImage() const { return ice_; }
    const eng::Image* shadow() const { return shadow_; }
    int lastBoxEffect() const { return lastBox_; }
    void dispose() override;

private:
    void build();
    void setFigure(std::shared_ptr<VuviduData> data);
    void calcSpeed();
    void landing();
    void hidePopup();
    std::string nickText() const;
    void startParticles(eng::ParticleSystem* ps);
    void cancelCalls();

    RunRace& race_;
    std::shared_ptr<VuviduData> data_;
    std::string nick_;
    bool built_ = false;

    eng::Image* shadow_ = nullptr;
    ContestFigure figure_;
    eng::Image* ice_ = nullptr;
    ContestBarObj* label_ = nullptr;
    ContestEffects fx_;

    std::string _aniType;
    std::vector<RunItem*> _vPos;
    size_t next_ = 0;
    RunItem* _target = nullptr;
    int pathCnt_ = 0;
    int changePos0_ = -1, changePos1_ = -1;
    int _str = 1, _jumpT = 0;
    bool _jumpFlag = false;
    int _tf = 0;
    double _stamina = 1, default_stamina = 1;
    double _speed = 0.3, default_speed = 0.3;
    bool _powerOn = false;
    int _powerT = 0;
    bool _speedupOn = false, _speeddnOn = false;
    int _changeTi = 0;
    bool _spurtFlag = false;
    int _rank = 0;
    int _eff1T = 0, _eff2T = 0;
    bool frozen_ = false;
    int lastBox_ = -1;

    eng::CallHandle landCall_, iceCall_, popupCall_, arrowCall_;
};

} // namespace vn

#pragma once
// The guided tutorial's layer over the whole stage: a transparent catcher that takes every touch
// while it is shown, a bobbing pointer arrow over the control to touch, and the current step.
// The release of a touch goes to the screen or popup that owns the step (its chkHit), which acts
// and asks for the next step through the screen host; the layer ends its tap and timed steps
// itself. It keeps the tutorial's two room animals by handle, since the local evolution and the
// trip to the contest destroy them.
#include <any>
#include <string>
#include <vector>

#include "engine/anim/DelayedCall.h"
#include "engine/core/Geometry.h"
#include "engine/display/DisplayRef.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/input/TouchEvent.h"

namespace vn {

class ArrowObj;
class Game;
class InGame;
class VuviduAni;

class TutorialSp : public eng::Sprite {
public:
    // Who takes the release of a touch in a step.
    enum class Release {
        None,      // nobody: a pause, or a step ended by another popup
        Anywhere,  // the layer, on a release anywhere
        AnimalA,   // the layer, on tutorial animal A
        AnimalB,   // the layer, on tutorial animal B
        Room,      // the room screen's chkHit
        RoomDrag,  // every phase to the room's care-object drag
        Evol,      // the evolution popup
        Draw,      // the item-draw popup
        My,        // the my-items popup
        Contest,   // the contest entry popup
    };
    enum class Arrow { Keep, At, To, Off };
    enum class Ear { Keep, Listen, Deaf };
    struct Step {
        const char* key;
        bool caption = false;      // the banner shows the step's caption
        bool captionOff = false;   // the banner leaves
        Arrow arrow = Arrow::Keep;
        double ax = 0, ay = 0;     // the arrow's tip, stage points
        Ear ear = Ear::Keep;
        Release release = Release::None;
        const char* then = nullptr;    // what a tap anywhere, the pause or a reveal's "next" leads to
        double pause = 0;              // seconds until `then` (0: no timed step)
        bool reveal = false;           // ends with a reveal popup, whose closing sends "next"
    };
    // Every step, in the tutorial's order, then the shop guide.
    static const std::vector<Step>& steps();
    static const Step* find(const std::string& key);

    TutorialSp(Game* game, InGame* room);

    // Enters a step. "next" (from a closing reveal popup) stands for the step that follows the
    // current one; where the current step has no such follower, and for an unknown key, nothing
    // happens.
    void init(const std::string& step, std::any data = {});
    // Stops listening and hides the layer.
    void hide();

    const std::string& step() const { return step_; }
    bool listening() const { return listen_; }
    ArrowObj* arrow() const { return arrow_; }
    eng::Quad* catcher() const { return catcher_; }
    VuviduAni* animalA() const { return animalA_.get(); }
    VuviduAni* animalB() const { return animalB_.get(); }
    // A timed step is waiting.
    bool pausing() const { return pause_.active(); }

private:
    void draw();
    void enter(const Step& s, const std::any& data);
    void enterExtras(const std::any& data);
    void onTouch(eng::TouchEvent& e);
    void released(const Step& s, eng::Point p);
    // `next` after `seconds`.
    void later(double seconds, std::string next);

    Game* game_;
    InGame* room_;
    std::string step_;
    eng::DisplayRef<VuviduAni> animalA_, animalB_;
    eng::Quad* catcher_ = nullptr;
    ArrowObj* arrow_ = nullptr;
    bool listen_ = false;
    eng::CallHandle pause_;
};

} // namespace vn

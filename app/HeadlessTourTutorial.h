#pragma once
// The guided tutorial in the built-in headless tour: a new player's touches from the greeting to
// the tap that ends it back in the room, one screenshot per lesson. The touches aim at the live
// controls and animals (they move about the room), so the walk does not depend on where things
// happen to stand.
#include <functional>
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Geometry.h"

namespace vn {
class Game;
}

class HeadlessTourTutorial {
public:
    // run: plays a part of the tour (script text) into result; false when it failed or the game quit.
    using Run = std::function<bool(const std::string& text)>;
    HeadlessTourTutorial(Run run, vn::Game& game, eng::ScriptRunResult& result)
        : run_(std::move(run)), game_(game), result_(result) {}

    // False when a step did not come, the run failed or the game quit (said in the result).
    bool play();

private:
    bool run(const std::string& text) { return run_(text); }
    bool tap(eng::Point p);
    bool shot(const char* name) { return run(std::string("screenshot ") + name + "\n"); }
    // Frames until the tutorial stands at the step (at most `frames`).
    bool reach(const std::string& step, int frames = 6);
    bool waitFor(const std::function<bool()>& cond, int frames, const std::string& what);
    // Touches at the point the function gives until the tutorial leaves the step.
    bool tapUntilPast(const std::string& step, const std::function<eng::Point()>& where, int most);
    bool closeReveal();
    bool fail(const std::string& what);
    bool room();
    bool popups();
    bool contest();

    Run run_;
    vn::Game& game_;
    eng::ScriptRunResult& result_;
};

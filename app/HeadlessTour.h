#pragma once
// The built-in headless run: what a player does on the game's server, one screenshot a step.
// On a folder without an account the title, New game, a nickname and the guided tutorial, then the
// entry popups and the room; on one with an account the title's touch to start and the room; then
// the room's menus, items, makers and fever, the contest entry popup and a race.
#include <string>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Geometry.h"

namespace eng {
class DisplayObject;
}

namespace vn {
class Main;
}

class HeadlessTour {
public:
    HeadlessTour(eng::HeadlessRunner& runner, const vn::Main& main) : runner_(runner), main_(main) {}

    // Plays it into screenshotDir. A step that does not reach its screen ends the run with an
    // error that says what showed instead.
    eng::ScriptRunResult play(const std::string& screenshotDir);

private:
    // "" when the title offers what `path` taps next, else what it shows.
    std::string titleState(bool& returning) const;
    std::string roomState() const;
    // Plays a part of the tour into result; false when it failed or the game quit.
    bool run(eng::ScriptRunResult& result, const std::string& text, const std::string& screenshotDir);
    // Taps a stage point of the object once nothing lies on top of it there.
    bool tapWhenOnTop(eng::ScriptRunResult& result, const eng::DisplayObject& o, eng::Point p,
                      const std::string& screenshotDir);
    // The room's steps after its menus: an animal at work on the gold maker and its product, the
    // fever angel's crossing and a fever started by a tap on it.
    bool makersAndFever(eng::ScriptRunResult& result, const std::string& screenshotDir);
    // The contest's steps after the room.
    void contest(eng::ScriptRunResult& result, const std::string& screenshotDir);

    eng::HeadlessRunner& runner_;
    const vn::Main& main_;
};

#pragma once
// The built-in headless run: what a player does on the game's server, one screenshot a step.
// On a folder without an account the title, New game, a nickname and the room; on one with an
// account the title's touch to start and the room; then the contest entry popup and a race.
#include <string>

#include "engine/app/HeadlessRunner.h"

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
    // The contest's steps after the room.
    void contest(eng::ScriptRunResult& result, const std::string& screenshotDir);

    eng::HeadlessRunner& runner_;
    const vn::Main& main_;
};

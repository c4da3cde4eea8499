/*
 * Plays script commands against an application by calling its input methods directly and stepping
 * frames itself, so no device events are needed. run() takes the commands in order and stops at
 * the first one that fails or after the one that leads to a quit, noting the script line in the
 * result.
 */
#include "engine/app/HeadlessRunner.h"

#include <filesystem>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/text/TextFitCheck.h"

namespace eng {

// Stops early once a quit is requested, so frames_ counts only the frames really run.
void HeadlessRunner::runFrames(int n) {
    for (int i = 0; i < n && !app_.quitRequested(); ++i) {
        app_.step();
        ++frames_;
    }
}

// Press and release get a frame each, so the game can react to the press before the release
// arrives.
void HeadlessRunner::tap(double x, double y, int touchId) {
    app_.touch(touchId, TouchPhase::Began, x, y);
    runFrames(1);
    app_.touch(touchId, TouchPhase::Ended, x, y);
    runFrames(1);
}

void HeadlessRunner::drag(double x1, double y1, double x2, double y2, int frames, int touchId) {
    if (frames < 1) frames = 1;
    app_.touch(touchId, TouchPhase::Began, x1, y1);
    runFrames(1);
    // From x 0 to 100 in 4 frames the moves land on 25, 50, 75 and 100. With the press and the
    // release the drag takes 6 frames.
    for (int i = 1; i <= frames; ++i) {
        const double t = static_cast<double>(i) / frames;
        app_.touch(touchId, TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        runFrames(1);
    }
    app_.touch(touchId, TouchPhase::Ended, x2, y2);
    runFrames(1);
}

void HeadlessRunner::typeText(const std::string& text) { app_.deliverText(text); }
bool HeadlessRunner::back() { return app_.pressBack(); }
void HeadlessRunner::activate() { app_.activate(); }
void HeadlessRunner::deactivate() { app_.deactivate(); }
bool HeadlessRunner::screenshot(const std::string& path) { return app_.saveScreenshot(path); }

ScriptRunResult HeadlessRunner::run(const std::vector<ScriptCommand>& commands, const std::string& screenshotDir) {
    ScriptRunResult result;
    if (app_.quitRequested()) {
        result.quit = true;
        return result;
    }
    for (const auto& c : commands) {
        switch (c.verb) {
        case ScriptVerb::Wait: runFrames(c.frames); break;
        case ScriptVerb::Tap: tap(c.x1, c.y1); break;
        case ScriptVerb::Drag: drag(c.x1, c.y1, c.x2, c.y2, c.frames); break;
        // Typing, back, activate and deactivate run no frame of their own; a following command has
        // to step before their effect is drawn.
        case ScriptVerb::Type: typeText(c.text); break;
        case ScriptVerb::Back: back(); break;
        case ScriptVerb::Activate: activate(); break;
        case ScriptVerb::Deactivate: deactivate(); break;
        case ScriptVerb::Alert:
        case ScriptVerb::StandIn: {
            // An empty string means success. Without a services callback the command fails and
            // ends the run.
            const std::string err = services_ ? services_(c) : "no service answers this command";
            if (!err.empty()) {
                result.ok = false;
                result.error = "line " + std::to_string(c.line) + ": " + err;
                return result;
            }
            runFrames(1);
            break;
        }
        case ScriptVerb::Screenshot: {
            // The error code keeps a failed creation from throwing; an unusable folder then shows
            // up as a failed write below.
            std::error_code ec;
            std::filesystem::create_directories(screenshotDir, ec);
            // The name was reduced to a plain file name when the script was read.
            const std::string name = screenshotFileName(c.text);
            const std::string path = (std::filesystem::path(screenshotDir) / name).string();
            if (!screenshot(path)) {
                result.ok = false;
                result.error = "line " + std::to_string(c.line) + ": cannot write screenshot " + path;
                return result;
            }
            result.screenshots.push_back(path);
            if (fit_) fit_->inspect(app_.stage(), name);
            break;
        }
        }
        // Checked after each command, so the line recorded is that of the command during which the
        // quit was requested.
        if (app_.quitRequested()) {
            result.quit = true;
            result.quitLine = c.line;
            break;
        }
    }
    return result;
}

} // namespace eng

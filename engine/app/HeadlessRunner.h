#pragma once
// Drives a headless Application frame by frame: the commands of a play script, and the same
// steps as a C++ API for tests. Touches are in stage points.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Script.h"

namespace eng {

class Application;
class TextFitCheck;

struct ScriptRunResult {
    bool ok = true;
    std::string error;                       // with the script line when one failed
    std::vector<std::string> screenshots;    // paths written, in order
    bool quit = false;                       // the application asked to quit mid-script
    int quitLine = 0;                        // the script line being played when it did
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(Application& app) : app_(app) {}

    void runFrames(int n);
    // Touch down, one frame, touch up, one frame.
    void tap(double x, double y, int touchId = 0);
    // Down at the start and one frame; then `frames` moves evenly along the line, a frame after
    // each (the last at the end point); then up at the end point and one frame.
    void drag(double x1, double y1, double x2, double y2, int frames, int touchId = 0);
    void typeText(const std::string& text);
    bool back();   // true when consumed (else the application quits)
    void activate();
    void deactivate();
    bool screenshot(const std::string& path);

    // Plays the commands in order; stops at a failed screenshot or a quit request.
    // Screenshot names are file names inside screenshotDir, which is created when missing.
    ScriptRunResult run(const std::vector<ScriptCommand>& commands, const std::string& screenshotDir);

    int framesRun() const { return frames_; }

    // The "alert" and "standin" verbs act on services the engine's app layer does not own;
    // whoever owns them answers here with an error text, or "" when done. Unset: an error.
    using ServiceHandler = std::function<std::string(const ScriptCommand&)>;
    void setServiceHandler(ServiceHandler h) { services_ = std::move(h); }

    // Looks at the stage of every screenshot taken; null (the default) for none.
    void setFitCheck(TextFitCheck* check) { fit_ = check; }

private:
    ServiceHandler services_;
    TextFitCheck* fit_ = nullptr;
    Application& app_;
    int frames_ = 0;
};

} // namespace eng

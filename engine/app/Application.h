#pragma once
// The application shell: a window (or, headless, a software surface), the stage with the root the
// game hands in, and the frame loop that turns device events into touches, the back key and
// activate/deactivate calls. Interactive runs use real time; headless runs a fixed 1/60 s step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Bitmap.h"
#include "engine/input/TouchEvent.h"

namespace eng {

class Clock;
class DisplayObject;
class Renderer;
class Stage;

struct AppConfig {
    bool headless = false;
    std::string title;             // the window's title
    double stageWidth = 480;       // logical stage in points; the window keeps its aspect
    double stageHeight = 800;
    int contentScale = 1;          // 1 or 2; headless surfaces are the stage size times this
    // First window size (0 = the stage size, fitted to the display); headless, the surface's size
    // in pixels (0 = the stage size times the content scale).
    int windowWidth = 0;
    int windowHeight = 0;
    double fixedStep = 1.0 / 60.0; // headless frame length in seconds
};

class Application {
public:
    // Builds the stage's root; runs once the stage exists, so it may use app.stage().
    using RootFactory = std::function<std::unique_ptr<DisplayObject>(Application& app)>;
    using Callback = std::function<void()>;
    // Returns true when it consumed the press.
    using BackHandler = std::function<bool()>;
    using TextHandler = std::function<void(const std::string& text)>;
    using FrameHook = std::function<void(double dt)>;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window or headless surface, creates the stage and adds the factory's root.
    // False (see error()) when SDL, the window or the renderer cannot be set up.
    bool start(const AppConfig& config, RootFactory rootFactory);
    const std::string& error() const;
    bool started() const;
    bool headless() const;

    // Interactive loop: frames until a quit request; returns the exit code.
    int run();
    // One frame: device events, clock, Juggler::main(), frame hooks, enter-frame, render, present.
    void step();
    void requestQuit(int exitCode = 0);
    bool quitRequested() const;
    int exitCode() const;

    Stage& stage();
    Renderer& renderer();
    Clock& clock();
    DisplayObject* root() const;   // the factory's object (null if it made none)

    // Back key (Escape, the device's back button). A press the handler does not consume (or any
    // press without a handler) gets the platform default: the application quits.
    void setBackHandler(BackHandler handler);
    void setActivateHandler(Callback handler);
    void setDeactivateHandler(Callback handler);
    // Runs once, at the end of the next frame (the first, when set before the loop), after it is
    // drawn: start-up work that may wait until the first picture is out.
    void setFirstFrameHandler(Callback handler);
    // The focused text-input receiver (none: typed text is dropped and the platform's text input
    // is off).
    void setTextInputHandler(TextHandler handler);
    // Editing keys for the focused text-input receiver (Backspace, Enter); none: ignored.
    enum class TextKey { Backspace, Enter };
    using TextKeyHandler = std::function<void(TextKey)>;
    void setTextKeyHandler(TextKeyHandler handler);
    // Hooks run every frame, in the order added, after the main juggler and before the stage's
    // enter-frame, with the frame's seconds (network polling, device timers).
    using HookId = uint64_t;
    HookId addFrameHook(FrameHook hook);
    void removeFrameHook(HookId id);

    // The same paths the device events take (scripts and tests call them too).
    bool pressBack();    // true when the handler consumed it
    void activate();     // no-op while already active
    void deactivate();   // no-op while already inactive
    bool isActive() const;
    void deliverText(const std::string& text);
    // A touch in stage points (id 0 is the mouse).
    void touch(int id, TouchPhase phase, double stageX, double stageY);

    void setKeepAwake(bool on);
    bool keepAwake() const;
    // Stopping rendering keeps the frame loop (events, clocks) running.
    void setRendering(bool on);
    bool isRendering() const;

    // Window (or surface) size in device pixels.
    int screenWidth() const;
    int screenHeight() const;

    // Draws the stage as it is now and reads the picture back (stage-sized, device pixels).
    std::optional<Bitmap> captureStage();
    // captureStage written as PNG.
    bool saveScreenshot(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng

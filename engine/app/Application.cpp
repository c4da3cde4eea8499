/*
 * Runs a frame loop over SDL events, a clock, a renderer and one stage, all held in Impl. start()
 * has to succeed first; it picks a windowed or headless setup and builds the objects the later
 * calls use. run() then repeats step() until the quit flag is set, waiting between frames when the
 * display does not pace them. step() drains the events, advances time and draws, in that order.
 * The flag is only read between frames, so a frame in which something asks to quit still runs to
 * its end.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/anim/Juggler.h"
#include "engine/app/FramePacer.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/particles/GpuCheck.h"
#include "engine/render/SdlRenderer.h"
#include "engine/texture/BitmapIO.h"

namespace eng {

// The window, renderer, clock and stage are null until start() creates them, and the window stays
// null in a headless run. root is a plain pointer: the object itself was moved into the stage.
struct Application::Impl {
    AppConfig config;
    std::string error;
    bool sdlUp = false;
    bool started = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Stage> stage;
    DisplayObject* root = nullptr;

    BackHandler onBack;
    Callback onActivate, onDeactivate, onFirstFrame;
    TextHandler onText;
    TextKeyHandler onTextKey;
    // Ordered by id, and ids only grow, so iterating runs the hooks in the order they were added.
    std::map<HookId, FrameHook> frameHooks;
    HookId nextHookId = 1;

    bool quit = false;
    int exitCode = 0;
    bool active = true;
    bool keepAwake = false;
    bool firstFrameDrawn = false;

    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;   // SDL finger -> touch id (1, 2, ...)
    int nextFingerId = 1;

    // The order matters: the stage's objects go while the renderer and clock still exist, the
    // renderer goes before the window it draws into, and SDL shuts down last. The global renderer
    // and clock pointers are cleared so that nothing keeps the address of a destroyed object.
    ~Impl() {
        stage.reset();
        if (renderer && activeRenderer() == renderer.get()) setActiveRenderer(nullptr);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        if (clock) setAppClock(nullptr);
        if (sdlUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The caller reports error(): a missing display is an expected fall-back, not a fault.
    bool fail(const std::string& what) {
        error = what;
        return false;
    }

    // Window coordinates (SDL's points) -> device pixels, which differ on high-density screens.
    Point windowToPixels(double wx, double wy) const {
        if (!window) return {wx, wy};
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww <= 0 || wh <= 0) return {wx, wy};
        return {wx * renderer->outputWidth() / ww, wy * renderer->outputHeight() / wh};
    }
};

Application::Application() : impl_(std::make_unique<Impl>()) {}
Application::~Application() = default;

namespace {

// The window's first size: the stage size, shrunk to fit the display's usable area.
void firstWindowSize(const AppConfig& c, int& w, int& h) {
    w = c.windowWidth > 0 ? c.windowWidth : static_cast<int>(c.stageWidth);
    h = c.windowHeight > 0 ? c.windowHeight : static_cast<int>(c.stageHeight);
    SDL_Rect usable;
    // Only the height is fitted, and only when the config gives no width. For a 480x800 stage and
    // a usable height of 640 the limit is 600, so s is 0.75 and the window opens at 360x600,
    // keeping its proportions.
    if (c.windowWidth <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100 && h > usable.h - 40) {
        const double s = static_cast<double>(usable.h - 40) / h;
        w = static_cast<int>(w * s);
        h = static_cast<int>(h * s);
    }
}

} // namespace

// Each failure returns through fail(), and started is set only once the renderer, clock and stage
// exist, so step(), run() and captureStage() do nothing useful after a failed start.
bool Application::start(const AppConfig& config, RootFactory rootFactory) {
    Impl& m = *impl_;
    if (m.started) return m.fail("application already started");
    m.config = config;

    // The dummy driver must be chosen before the video subsystem starts.
    if (config.headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return m.fail(std::string("cannot start SDL video: ") + SDL_GetError());
    // Set at once, so the destructor also shuts SDL down when a later step of start() fails.
    m.sdlUp = true;

    if (!config.headless) {
        // SDL falls back to a window-less driver when no display answers; unless that driver was
        // asked for by name, that is no display at all.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* wanted = std::getenv("SDL_VIDEODRIVER");
        const std::string d = driver ? driver : "";
        if ((d == "offscreen" || d == "dummy") && !(wanted && d == wanted))
            return m.fail("no display: only the " + d + " video driver is available");
    }

    if (config.headless) {
        // Any scale below 2 counts as 1 and anything else as 2. The configured size is used only
        // if both sides are positive; otherwise a 480x800 stage at scale 2 gives a 960x1600
        // surface.
        const int scale = config.contentScale < 2 ? 1 : 2;
        const bool sized = config.windowWidth > 0 && config.windowHeight > 0;
        m.renderer = SdlRenderer::createSoftware(sized ? config.windowWidth : static_cast<int>(config.stageWidth) * scale,
                                                 sized ? config.windowHeight : static_cast<int>(config.stageHeight) * scale);
        if (!m.renderer) return m.fail("cannot create the software renderer");
        // Every tick is meant to yield the configured step, so a headless run does not depend on
        // how fast the machine is.
        m.clock = std::make_unique<FixedStepClock>(config.fixedStep);
    } else {
        int w = 0, h = 0;
        firstWindowSize(config, w, h);
        // SDL reads this hint when a texture is created, so it has to be set before any drawing
        // resources exist.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m.window) return m.fail(std::string("cannot open a window: ") + SDL_GetError());
        m.renderer = SdlRenderer::createForWindow(m.window, true);
        if (!m.renderer) return m.fail("cannot create a renderer for the window");
        // Without a GPU, SDL's renderer draws on the processor through the system's OpenGL at
        // several times the cost of our own software drawing: that draws, the window shows it.
        const std::string gl = m.renderer->glRendererName();
        if (m.renderer->sdlSoftware() || isSoftwareRasteriser(gl)) {
            // The name is copied before the reset because the renderer it comes from is about to
            // be destroyed. That renderer must go first: SDL does not allow a window's surface to
            // be combined with a renderer on the same window.
            const std::string name = m.renderer->backendName();
            m.renderer.reset();
            m.renderer = SdlRenderer::createForWindowSurface(m.window, name);
            if (!m.renderer) return m.fail("cannot draw into the window");
            logInfo("drawing in software into the window (" + (gl.empty() ? name : gl) + ")");
        }
        m.clock = std::make_unique<RealClock>();
    }
    setAppClock(m.clock.get());
    // Code that decides on effects by the driver (particles) asks this renderer.
    setActiveRenderer(m.renderer.get());

    m.stage = std::make_unique<Stage>(config.stageWidth, config.stageHeight);
    m.stage->setContentScale(config.contentScale);
    m.stage->setViewport(m.renderer->outputWidth(), m.renderer->outputHeight());
    // Set before the factory runs, so that a factory calling back into the application finds it
    // started. root() is still null at that point.
    m.started = true;
    if (rootFactory) {
        auto root = rootFactory(*this);
        if (root) m.root = m.stage->createRoot(std::move(root));
    }
    // SDL can begin with text input switched on, so it is turned off here unless a handler was
    // installed before or by the factory.
    if (!m.onText) SDL_StopTextInput();
    // Replaces any keep-awake value set earlier, including one set by the factory; a caller that
    // wants another value sets it after start().
    setKeepAwake(true);
    return true;
}

const std::string& Application::error() const { return impl_->error; }
bool Application::started() const { return impl_->started; }
bool Application::headless() const { return impl_->config.headless; }

// Returns 1 without running a frame if start() has not succeeded. A quit requested before the loop
// also means no frame is run.
int Application::run() {
    Impl& m = *impl_;
    if (!m.started) return 1;
    FramePacer pacer(1.0 / 60.0);
    const bool vsync = m.renderer->presentWaitsForDisplay();
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const auto now = [tick] { return static_cast<double>(SDL_GetPerformanceCounter()) * tick; };
    while (!m.quit) {
        const double t0 = now();
        step();
        // Headless frames follow each other without waiting, since their time comes from the fixed
        // step and not from the wall clock.
        if (m.config.headless) continue;
        // A present that waited for the display paced the frame; a quick one (a display that
        // claims to wait and does not) is paced like any other.
        if (vsync && m.stage->isRendering() && now() - t0 >= pacer.period() / 4) {
            pacer.reset();
            continue;
        }
        const double wait = pacer.afterFrame(now());
        // The wait is cut to whole milliseconds, so 15.6 ms becomes 15. The lost fraction does not
        // add up, because the pacer derives its next deadline from the previous one.
        if (wait > 0) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
    }
    return m.exitCode;
}

// Events come before the clock tick, so their handlers have run by the time the juggler, the hooks
// and the stage advance, all three by the same dt.
void Application::step() {
    Impl& m = *impl_;
    if (!m.started) return;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            requestQuit(0);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            deactivate();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            activate();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // Minimizing can report both a lost focus and a minimize; deactivate() ignores the
            // second, so the handler hears of it once.
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: deactivate(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: activate(); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            // A held Escape or back key counts once, as does Enter, while Backspace is passed on
            // for every key repeat so that holding it keeps deleting.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) pressBack();
            else if (impl_->onTextKey && e.key.keysym.sym == SDLK_BACKSPACE) impl_->onTextKey(TextKey::Backspace);
            else if (impl_->onTextKey && !e.key.repeat &&
                     (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                impl_->onTextKey(TextKey::Enter);
            break;
        case SDL_TEXTINPUT:
            deliverText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touch screens also report through the mouse; their finger events are the ones we use.
            const bool fromTouch = e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                                             : e.button.which == SDL_TOUCH_MOUSEID;
            if (fromTouch) break;
            const Point p = e.type == SDL_MOUSEMOTION ? m.windowToPixels(e.motion.x, e.motion.y)
                                                      : m.windowToPixels(e.button.x, e.button.y);
            // Only the left button makes a touch, under id 0. mouseDown keeps the phases paired:
            // moves are sent only while the button is held, and a release without a press is
            // dropped.
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !m.mouseDown) {
                m.mouseDown = true;
                m.stage->handleWindowTouch(0, TouchPhase::Began, p.x, p.y);
            } else if (e.type == SDL_MOUSEMOTION && m.mouseDown) {
                m.stage->handleWindowTouch(0, TouchPhase::Moved, p.x, p.y);
            } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && m.mouseDown) {
                m.mouseDown = false;
                m.stage->handleWindowTouch(0, TouchPhase::Ended, p.x, p.y);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Point p{double(e.tfinger.x) * m.renderer->outputWidth(), double(e.tfinger.y) * m.renderer->outputHeight()};
            // SDL's finger ids are mapped to small touch ids from 1 up, leaving 0 to the mouse. If
            // fingers 1 and 2 are down and 1 lifts, a new finger gets 3; numbering restarts at 1
            // only once all are up. A second down for a known finger, or a move or up for an
            // unknown one, is ignored.
            auto it = m.fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (it != m.fingers.end()) break;
                const int id = m.nextFingerId++;
                m.fingers[e.tfinger.fingerId] = id;
                m.stage->handleWindowTouch(id, TouchPhase::Began, p.x, p.y);
            } else if (it != m.fingers.end()) {
                // Copied out first, because erasing the entry invalidates the iterator.
                const int id = it->second;
                if (e.type == SDL_FINGERUP) m.fingers.erase(it);
                m.stage->handleWindowTouch(id, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p.x,
                                           p.y);
            }
            if (m.fingers.empty()) m.nextFingerId = 1;
            break;
        }
        default:
            break;
        }
    }

    const double dt = m.clock->tick();
    Juggler::main().advanceTime(dt);
    // A hook may add or remove hooks; those take effect from the next frame.
    const auto hooks = m.frameHooks;
    for (const auto& [id, hook] : hooks)
        if (m.frameHooks.count(id)) hook(dt);
    // Enter-frame, then the objects disposed during the frame are destroyed.
    m.stage->advanceTime(dt);
    // The size is refreshed before drawing, so a resize handled in this frame's events already
    // shows in its picture.
    m.renderer->followWindowSize();
    m.stage->setViewport(m.renderer->outputWidth(), m.renderer->outputHeight());
    m.stage->render(*m.renderer);
    if (!m.firstFrameDrawn && m.stage->isRendering()) {
        m.firstFrameDrawn = true;
        logInfo("first frame drawn");
    }
    // Also when nothing could be drawn (rendering paused from the start): the work must not wait forever.
    if (Callback handler = std::exchange(m.onFirstFrame, nullptr)) handler();
}

// Only records the request. When called more than once, the last exit code wins.
void Application::requestQuit(int exitCode) {
    impl_->quit = true;
    impl_->exitCode = exitCode;
}
bool Application::quitRequested() const { return impl_->quit; }
int Application::exitCode() const { return impl_->exitCode; }

// This and the next two accessors dereference without a check, so they are valid only after
// start() has created the objects.
Stage& Application::stage() { return *impl_->stage; }
Renderer& Application::renderer() { return *impl_->renderer; }
Clock& Application::clock() { return *impl_->clock; }
DisplayObject* Application::root() const { return impl_->root; }

void Application::setBackHandler(BackHandler handler) { impl_->onBack = std::move(handler); }
void Application::setActivateHandler(Callback handler) { impl_->onActivate = std::move(handler); }
void Application::setDeactivateHandler(Callback handler) { impl_->onDeactivate = std::move(handler); }
// step() takes the handler out before calling it, so it runs once and may install a successor,
// which then runs at the end of the following frame.
void Application::setFirstFrameHandler(Callback handler) { impl_->onFirstFrame = std::move(handler); }
void Application::setTextKeyHandler(TextKeyHandler handler) { impl_->onTextKey = std::move(handler); }
// An empty handler switches text input off. Before SDL is up the handler is only stored.
void Application::setTextInputHandler(TextHandler handler) {
    impl_->onText = std::move(handler);
    // The platform's text input (and on phones its keyboard) is on only while something listens.
    if (!impl_->sdlUp) return;
    if (impl_->onText) SDL_StartTextInput();
    else SDL_StopTextInput();
}
// Ids start at 1 and are not reused, so step() cannot mistake a new hook for one that was removed.
Application::HookId Application::addFrameHook(FrameHook hook) {
    const HookId id = impl_->nextHookId++;
    impl_->frameHooks.emplace(id, std::move(hook));
    return id;
}
void Application::removeFrameHook(HookId id) { impl_->frameHooks.erase(id); }

bool Application::pressBack() {
    if (impl_->onBack && impl_->onBack()) return true;
    requestQuit(0);
    return false;
}

// The application begins active, so the handler first runs only after a deactivate(). The flag
// changes before the call, so the handler sees the new state and a nested call returns at once.
void Application::activate() {
    if (impl_->active) return;
    impl_->active = true;
    if (impl_->onActivate) impl_->onActivate();
}

void Application::deactivate() {
    if (!impl_->active) return;
    impl_->active = false;
    if (impl_->onDeactivate) impl_->onDeactivate();
}

bool Application::isActive() const { return impl_->active; }

void Application::deliverText(const std::string& text) {
    if (impl_->onText && !text.empty()) impl_->onText(text);
}

// Takes stage points, unlike the device events in step(), which hand window pixels to
// handleWindowTouch. Ignored while there is no stage.
void Application::touch(int id, TouchPhase phase, double stageX, double stageY) {
    if (impl_->stage) impl_->stage->handleTouch(id, phase, stageX, stageY);
}

// The wish is remembered even before SDL is up, though SDL is told only when it is.
void Application::setKeepAwake(bool on) {
    impl_->keepAwake = on;
    if (!impl_->sdlUp) return;
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}
bool Application::keepAwake() const { return impl_->keepAwake; }

void Application::setRendering(bool on) {
    if (!impl_->stage) return;
    if (on) impl_->stage->start();
    else impl_->stage->stop();
}
bool Application::isRendering() const { return impl_->stage && impl_->stage->isRendering(); }

int Application::screenWidth() const { return impl_->renderer ? impl_->renderer->outputWidth() : 0; }
int Application::screenHeight() const { return impl_->renderer ? impl_->renderer->outputHeight() : 0; }

// Draws outside the frame loop without ticking the clock or the juggler. A stopped stage is
// started for this one drawing and stopped again, so the caller's rendering state survives.
std::optional<Bitmap> Application::captureStage() {
    Impl& m = *impl_;
    if (!m.started) return std::nullopt;
    // What the screen shows, the software layer included; drawn afresh so a capture before the
    // first frame is not empty.
    const bool wasRendering = m.stage->isRendering();
    m.stage->start();
    m.stage->setViewport(m.renderer->outputWidth(), m.renderer->outputHeight());
    m.stage->render(*m.renderer);
    if (!wasRendering) m.stage->stop();
    return m.renderer->readPixels(IntRect{0, 0, m.renderer->outputWidth(), m.renderer->outputHeight()});
}

// False when nothing could be captured or the PNG could not be written.
bool Application::saveScreenshot(const std::string& path) {
    const auto bmp = captureStage();
    return bmp && savePng(*bmp, path);
}

} // namespace eng

// CPU time per frame of real screens in the headless game (software renderer, 480x800): the title
// screen, the new player's profile form over it, and the room with seven grown animals, a fever,
// falling coins and particles. Each is printed as a ratio against two floors measured here on the
// same kind of renderer: one full-screen blended copy and one full-screen copy with blending off.
// Targets: title <= 1, profile form <= 2, room <= 2 blended copies and <= 30 draw calls.
// CPU time is this thread's own, so the embedded server's threads and other load count less.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppLinks.h"
#include "Assets.h"
#include "Game.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "engine/app/Application.h"
#include "engine/app/DeviceBridge.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftQuadRaster.h"
#include "engine/core/Random.h"
#include "engine/services/Services.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "screens/Intro.h"
#include "server/Server.h"
#include "tests/support/FeverRoom.h"
#include "tests/support/HeadlessApp.h"
#include "ui/PopProfile.h"

#include "bench/BenchFigures.h"

namespace {

double threadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Floors {
    double blended = 0, opaque = 0;
};

// The floors go straight to SDL's blitters, past the scene graph's and the renderer's own short
// cuts: the same full-screen picture (opaque but for one pixel, as backgrounds are) once through
// SDL's blender and once copied.
class FloorRig {
public:
    FloorRig() : r_(eng::SdlRenderer::createSoftware(480, 800)) {
        if (!r_) return;
        r_->setOwnBlits(false);
        eng::Bitmap pic(480, 800, 0x6080A0FFu);
        pic.set(0, 0, 0x6080A080u);
        tex_ = r_->createTexture(pic);
    }
    bool ok() const { return tex_ != nullptr; }
    void copy(eng::BlendMode mode) {
        const eng::Vertex quad[4] = {{0, 0, 0, 0}, {480, 0, 1, 0}, {0, 800, 0, 1}, {480, 800, 1, 1}};
        const int indices[6] = {0, 1, 3, 0, 3, 2};
        r_->beginFrame(0x000000FFu);
        r_->drawTriangles(tex_.get(), quad, indices, mode, nullptr);
        r_->endFrame();
    }

private:
    std::unique_ptr<eng::SdlRenderer> r_;
    std::unique_ptr<eng::GpuTexture> tex_;
};

template <class F>
double timeFrames(int n, F&& frame) {
    const double t0 = threadCpu();
    for (int i = 0; i < n; ++i) frame();
    return threadCpu() - t0;
}


// Per window: seconds per frame of the screen and of both floors, and the screen's ratios to them.
struct Window {
    double sec = 0;
    Floors floors;
    double blendedRatio() const { return sec / floors.blended; }
    double opaqueRatio() const { return sec / floors.opaque; }
};

struct Measured {
    std::vector<Window> windows;
    double medianOf(double (Window::*f)() const) const {
        std::vector<double> v;
        for (const Window& w : windows) v.push_back((w.*f)());
        return bench::median(v);
    }
    double median(double Window::*f) const {
        std::vector<double> v;
        for (const Window& w : windows) v.push_back(w.*f);
        return bench::median(v);
    }
    double medianFloor(double Floors::*f) const {
        std::vector<double> v;
        for (const Window& w : windows) v.push_back(w.floors.*f);
        return bench::median(v);
    }
    std::pair<double, double> range(double (Window::*f)() const) const {
        double lo = 1e18, hi = 0;
        for (const Window& w : windows) lo = std::min(lo, (w.*f)()), hi = std::max(hi, (w.*f)());
        return {lo, hi};
    }
};

// Several windows of frames; in each, the floors and the screen take turns a few frames at a time,
// so a machine that slows down for a moment slows all three alike, and the window's ratio holds.
// The median window is the figure: one lucky or unlucky window moves it little, as the best of a
// few would. The screens play on a fixed-step clock from a fixed seed, so every run draws the same
// frames.
template <class F>
Measured measure(FloorRig& rig, int windows, F&& frame) {
    constexpr int kTurns = 5, kFloorFrames = 4, kScreenFrames = 6;
    for (int i = 0; i < 10; ++i) frame();   // uploads, caches
    Measured m;
    for (int w = 0; w < windows; ++w) {
        double blended = 0, opaque = 0, screen = 0;
        for (int t = 0; t < kTurns; ++t) {
            blended += timeFrames(kFloorFrames, [&] { rig.copy(eng::BlendMode::Normal); });
            opaque += timeFrames(kFloorFrames, [&] { rig.copy(eng::BlendMode::None); });
            screen += timeFrames(kScreenFrames, frame);
        }
        m.windows.push_back({screen / (kTurns * kScreenFrames),
                             {blended / (kTurns * kFloorFrames), opaque / (kTurns * kFloorFrames)}});
    }
    return m;
}

// VN_BENCH_ONLY=title, =profile or =room: that screen alone for that many frames, nothing measured,
// for a sampling profiler.
template <class F>
bool profileOnly(const char* screen, int frames, F&& frame) {
    const char* only = std::getenv("VN_BENCH_ONLY");
    if (!only || std::string(only) != screen) return false;
    for (int i = 0; i < frames; ++i) frame();
    return true;
}


std::string processorName() {
    std::ifstream f("/proc/cpuinfo");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("model name", 0) == 0)
            if (const size_t colon = line.find(':'); colon != std::string::npos) return line.substr(colon + 2);
    return "unknown processor";
}

// A hash of the pixels on the screen: the same in every run when the runs draw the same frames.
uint32_t fingerprint(eng::Renderer& r) {
    const auto px = r.readPixels({0, 0, r.outputWidth(), r.outputHeight()});
    uint32_t h = 2166136261u;
    if (px)
        for (uint8_t b : px->pixels) h = (h ^ b) * 16777619u;
    return h;
}

// Share of the screen drawn again per frame, over the frames since the last report.
struct Redrawn {
    const eng::SdlRenderer* r = nullptr;
    double pixels = 0;
    int frames = 0;
    void add() {
        if (r) pixels += static_cast<double>(r->lastRedrawnPixels()), ++frames;
    }
    double takeShare() {
        const double share = frames && r ? pixels / frames / (r->outputWidth() * r->outputHeight()) : 1;
        pixels = 0, frames = 0;
        return share;
    }
};

void report(const char* what, const Measured& m, int drawCalls, double target, Redrawn& redrawn) {
    const auto [lo, hi] = m.range(&Window::blendedRatio);
    const auto [olo, ohi] = m.range(&Window::opaqueRatio);
    std::printf("%-44s %5.2f blended copies (windows %.2f-%.2f)  %5.2f blend-off copies (%.2f-%.2f)  %3d draw calls  "
                "(target <= %.0f)\n",
                what, m.medianOf(&Window::blendedRatio), lo, hi, m.medianOf(&Window::opaqueRatio), olo, ohi, drawCalls,
                target);
    std::printf("  median of %zu windows: screen %.3f ms/frame, %.0f %% of it drawn again a frame; floors beside it: "
                "blended copy %.3f ms, blend-off copy %.3f ms; load %s\n",
                m.windows.size(), m.median(&Window::sec) * 1e3, redrawn.takeShare() * 100,
                m.medianFloor(&Floors::blended) * 1e3, m.medianFloor(&Floors::opaque) * 1e3, bench::loadNow().c_str());
}

} // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FloorRig rig;
    if (!rig.ok()) {
        std::fprintf(stderr, "screen bench: no software renderer\n");
        return 1;
    }
    // Nine windows of 30 frames fit in the room's fever with its warm-up.
    constexpr int kWindows = 9;
    std::printf("processor: %s\nblend path: %s\nload at start: %s\n", processorName().c_str(), eng::blendPathInUse(),
                bench::loadNow().c_str());
    eng::Random::global().reseed(0x5eed1234abcdULL);

    const auto dir = std::filesystem::temp_directory_path() / ("vn-screen-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    int code = 0;
    {
        eng::Juggler::main().purge();
        vn::GameContext context;
        vn::GameContext::current().settings().lang = "en";
        vn::GameContext::current().settings().platform = vn::Main::ANDROID;
        // As in the game's headless runs: every request sent in one frame is answered by the next.
        test::HeadlessApp shell(dir, {}, {}, true);
        if (!shell.ok()) {
            std::fprintf(stderr, "screen bench: %s\n", shell.error().c_str());
            return 1;
        }
        auto& app = shell.app;
        auto& platform = shell.platform;

        srv::ServerOptions so;
        so.dataDir = (dir / "server").string();
        so.contentDir = (dir / "content").string();
        // The room as players see it after the guided tutorial, whose overlay keeps the angels away.
        so.settingsPatch = {{"new_account", {{"tutorial", false}}}};
        srv::Server server(so);
        std::string serverError;
        if (!server.start(&serverError)) {
            std::fprintf(stderr, "screen bench: %s\n", serverError.c_str());
            return 1;
        }
        vn::ConnectMgr& connect = vn::ConnectMgr::getInstance();
        connect.setSettings({server.gameUrl(), server.portalUrl()});
        auto main = std::make_unique<vn::Main>();
        main->onAddedToStage();
        eng::HeadlessRunner run(*app);
        const auto settle = [&] {
            for (int i = 0; i < 2000 && connect.pending() > 0; ++i) {
                platform->http().wait(5);
                run.runFrames(1);
            }
        };
        Redrawn redrawn{dynamic_cast<const eng::SdlRenderer*>(&app->renderer())};
        const auto step = [&] {
            app->step();
            redrawn.add();
        };

        run.runFrames(86);
        for (int i = 0; i < 2000 && (connect.versionChecks() == 0 || connect.pending() > 0); ++i) {
            platform->http().wait(5);
            run.runFrames(1);
        }
        run.runFrames(90);
        vn::Game* g = main->game();
        vn::Intro* intro = g ? g->intro() : nullptr;
        if (!intro || !intro->newGameButton()) {
            std::fprintf(stderr, "screen bench: the title screen did not come\n");
            return 1;
        }
        if (profileOnly("title", 3000, step)) return 0;
        redrawn.takeShare();
        const Measured title = measure(rig, kWindows, step);
        report("title screen", title, app->stage().lastDrawCalls(), 1, redrawn);
        std::printf("  last frame's pixels %08x\n", fingerprint(app->renderer()));

        run.tap(240, intro->newGameButton()->y() + intro->newGameButton()->height() / 2);
        run.runFrames(40);
        vn::PopProfile* form = intro->popProfile();
        if (!form || !form->visible()) {
            std::fprintf(stderr, "screen bench: the profile form did not open\n");
            return 1;
        }
        if (profileOnly("profile", 3000, step)) return 0;
        redrawn.takeShare();
        const Measured profile = measure(rig, kWindows, step);
        report("profile form", profile, app->stage().lastDrawCalls(), 2, redrawn);
        std::printf("  last frame's pixels %08x\n", fingerprint(app->renderer()));

        // Into the room with a new account. The room is built as on a device with a GPU, so its
        // particle effects exist.
        eng::Renderer::setDriverDescriptionOverride("OpenGL ES 3.0 (headless stand-in GPU)");
        const auto centre = [](const eng::DisplayObject& o) {
            const eng::Rect b = o.getBounds(nullptr);
            return std::pair{b.x + b.width / 2, b.y + b.height / 2};
        };
        auto [nx, ny] = centre(*form->nickButton());
        run.tap(nx, ny);
        platform->textInput().typeText("Bench");
        run.tap(240, 100);
        run.runFrames(2);
        auto [cx, cy] = centre(*form->confirmButton());
        run.tap(cx, cy);
        settle();
        run.runFrames(400);
        if (g->nowScreen() != "Game" || g->changing()) {
            std::fprintf(stderr, "screen bench: the room did not come (screen %s)\n", g->nowScreen().c_str());
            return 1;
        }

        test::feverRoom(*g, run, [&](int frames, const char*) {
            run.runFrames(frames);
            return true;
        });
        vn::RoomMgr& room = vn::RoomMgr::getInstance();
        if (room.feverCount() <= 0) {
            std::fprintf(stderr, "screen bench: the fever did not start\n");
            return 1;
        }
        // Coins keep falling as the fever's taps throw them.
        int frameNo = 0;
        const auto roomStep = [&] {
            test::feverCoins(++frameNo);
            app->step();
            redrawn.add();
        };
        // While the fever lasts, as measured.
        if (profileOnly("room", vn::RoomMgr::FEVER_TIME - 60, roomStep)) return 0;
        redrawn.takeShare();
        const Measured roomFrame = measure(rig, kWindows, roomStep);
        const int roomCalls = app->stage().lastDrawCalls();
        report("room: 7 grown animals, fever, coins, particles", roomFrame, roomCalls, 2, redrawn);
        std::printf("  last frame's pixels %08x\n", fingerprint(app->renderer()));
        size_t particles = 0;
        const std::function<void(const eng::DisplayObject&)> count = [&](const eng::DisplayObject& o) {
            if (const auto* ps = dynamic_cast<const eng::ParticleSystem*>(&o)) particles += ps->numParticles();
            if (const auto* c = dynamic_cast<const eng::Container*>(&o))
                for (size_t i = 0; i < c->numChildren(); ++i) count(*c->getChildAt(i));
        };
        if (app->stage().rootObject()) count(*app->stage().rootObject());
        std::printf("  room on this build: %zu animals, fever %s, %zu coins falling or lying, %zu live particles\n",
                    vn::VuviduMgr::getInstance().getMyVuviduAni().size(), room.feverCount() > 0 ? "on" : "over",
                    room.activeCoins().size(), particles);
        std::printf("  room draw calls %d (target <= 30)\n", roomCalls);
        eng::Renderer::setDriverDescriptionOverride("");
        main.reset();
        app.reset();
        platform.reset();
        eng::Juggler::main().purge();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return code;
}

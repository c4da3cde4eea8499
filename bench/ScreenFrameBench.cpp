// CPU time per frame of real screens in the headless game (software renderer, 480x800): the title
// screen, the new player's profile form over it, and the room with seven grown animals, a fever,
// falling coins and particles. Each is printed as a ratio against two floors measured here on the
// same kind of renderer: one full-screen blended copy and one full-screen copy with blending off.
// Targets: title <= 1, profile form <= 2, room <= 4 blended copies and <= 30 draw calls.
// CPU time is this thread's own, so the embedded server's threads and other load count less.
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/services/Services.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "server/Server.h"
#include "ui/PopProfile.h"

namespace {

double threadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Best of three runs of n frames each, in seconds per frame: the least disturbed run.
template <class F>
double perFrame(int n, F&& frame) {
    for (int i = 0; i < 10; ++i) frame();   // uploads, caches
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const double t0 = threadCpu();
        for (int i = 0; i < n; ++i) frame();
        best = std::min(best, (threadCpu() - t0) / n);
    }
    return best;
}

struct Floors {
    double blended = 0, opaque = 0;
};

// The floors go straight to the renderer, past the scene graph's own short cuts: the same
// full-screen picture (opaque but for one pixel, as backgrounds are) once through SDL's blender and
// once copied.
Floors measureFloors() {
    auto r = eng::SdlRenderer::createSoftware(480, 800);
    Floors f;
    if (!r) return f;
    eng::Bitmap pic(480, 800, 0x6080A0FFu);
    pic.set(0, 0, 0x6080A080u);
    const auto tex = r->createTexture(pic);
    const eng::Vertex quad[4] = {{0, 0, 0, 0}, {480, 0, 1, 0}, {0, 800, 0, 1}, {480, 800, 1, 1}};
    const int indices[6] = {0, 1, 3, 0, 3, 2};
    const auto copy = [&](eng::BlendMode mode) {
        r->beginFrame(0x000000FFu);
        r->drawTriangles(tex.get(), quad, indices, mode, nullptr);
        r->endFrame();
    };
    f.blended = perFrame(100, [&] { copy(eng::BlendMode::Normal); });
    f.opaque = perFrame(100, [&] { copy(eng::BlendMode::None); });
    return f;
}

std::string readText(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void report(const char* what, double sec, const Floors& f, int drawCalls, double target) {
    std::printf("%-44s %7.3f ms/frame  %5.2f blended copies  %5.2f blend-off copies  %3d draw calls  (target <= %.0f)\n",
                what, sec * 1e3, sec / f.blended, sec / f.opaque, drawCalls, target);
}

} // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const Floors floors = measureFloors();
    std::printf("floor: one full-screen blended copy %.3f ms, one blend-off copy %.3f ms (ratio %.2f)\n",
                floors.blended * 1e3, floors.opaque * 1e3, floors.opaque / floors.blended);

    const auto dir = std::filesystem::temp_directory_path() / ("vn-screen-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    int code = 0;
    {
        eng::Juggler::main().purge();
        vn::GameContext context;
        vn::GameContext::current().settings().lang = "en";
        vn::GameContext::current().settings().platform = vn::Main::ANDROID;
        auto app = std::make_unique<eng::Application>();
        eng::AppConfig config;
        config.headless = true;
        if (!app->start(config, nullptr)) {
            std::fprintf(stderr, "screen bench: %s\n", app->error().c_str());
            return 1;
        }
        eng::ServicesConfig sc;
        sc.dataDir = dir;
        sc.syncWrites = false;
        sc.device.headless = true;
        auto platform = std::make_unique<eng::Services>(sc);
        eng::connectDevice(*app, platform->device());
        app->addFrameHook([p = platform.get()](double dt) { p->poll(dt); });
        vn::AppLinks& links = vn::AppLinks::getInstance();
        links.app = app.get();
        links.stage = &app->stage();
        links.attach(*platform);
        links.assetDir = VN_ASSET_DIR;
        links.renderer = &app->renderer();

        srv::ServerOptions so;
        so.dataDir = (dir / "server").string();
        so.contentDir = (dir / "content").string();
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
        const auto step = [&] { app->step(); };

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
        const double title = perFrame(120, step);
        report("title screen", title, floors, app->stage().lastDrawCalls(), 1);

        run.tap(240, intro->newGameButton()->y() + intro->newGameButton()->height() / 2);
        run.runFrames(40);
        vn::PopProfile* form = intro->popProfile();
        if (!form || !form->visible()) {
            std::fprintf(stderr, "screen bench: the profile form did not open\n");
            return 1;
        }
        const double profile = perFrame(120, step);
        report("profile form", profile, floors, app->stage().lastDrawCalls(), 2);

        // Into the room with a new account.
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
        for (int i = 0; i < 2000 && connect.pending() == 0; ++i) run.runFrames(1);
        settle();
        run.runFrames(350);
        if (g->nowScreen() != "Game") {
            std::fprintf(stderr, "screen bench: the room did not come (screen %s)\n", g->nowScreen().c_str());
            return 1;
        }

        // Seven grown animals, as the room shows the player's own.
        eng::Renderer::setDriverDescriptionOverride("OpenGL ES 3.0 (headless stand-in GPU)");
        vn::RoomMgr& room = vn::RoomMgr::getInstance();
        for (int i = 0; i < 7; ++i) {
            auto data = std::make_shared<vn::VuviduData>(9000 + i, std::nullopt, 0, 1 + i % 3, 25, 0, 1, 1, 1, 0, 0, 0);
            vn::VuviduMgr::getInstance().inputMyVuviduData(data);
            room.makeVuvidu(false, data);
        }
        // The fever's angel, its particles and twelve falling coins, drawn by engine parts as the room
        // would: the room on this build has no fever or coin drawing of its own yet.
        eng::Random fx(3);
        auto* fly = app->stage().rootObject() ? dynamic_cast<eng::Container*>(app->stage().rootObject()) : nullptr;
        std::vector<eng::Image*> coins;
        std::vector<eng::ParticleSystem*> effects;
        eng::Juggler fxJuggler;
        if (fly) {
            auto angel = std::make_unique<eng::Image>(vn::Assets::getGame().texture("feverAngel0000"));
            angel->setPosition(200, 260);
            fly->addChild(std::move(angel));
            for (int i = 0; i < 12; ++i) {
                auto c = std::make_unique<eng::Image>(vn::Assets::getGame().texture(i % 2 ? "coinA0000" : "coinB0000"));
                c->setPosition(60 + i * 30, 200 + (i * 37) % 200);
                coins.push_back(fly->addChild(std::move(c)));
            }
            const std::string cfgDir = std::string(VN_ASSET_DIR) + "/particles/";
            const char* cfgs[] = {"ParticleConfigFever.xml", "ParticleConfigEat.xml", "ParticleConfigBubble.xml"};
            for (int i = 0; i < 3; ++i) {
                auto ps = eng::ParticleSystem::fromXml(readText(cfgDir + cfgs[i]),
                                                       vn::Assets::getParticle().texture("feverStarPS0000"), &fx);
                if (!ps) continue;
                ps->setPosition(120 + i * 120, 380);
                eng::ParticleSystem* p = fly->addChild(std::move(ps));
                p->start();
                fxJuggler.add(*p, p->lifetimeRef());
                effects.push_back(p);
            }
        }
        int frameNo = 0;
        const double roomFrame = perFrame(120, [&] {
            ++frameNo;
            for (size_t i = 0; i < coins.size(); ++i) {
                const double y = std::fmod(200 + static_cast<double>(i) * 37 + frameNo * 4.0, 420);
                coins[i]->setPosition(coins[i]->x(), 200 + y);
                coins[i]->setRotation(frameNo * 0.1 + static_cast<double>(i));
            }
            fxJuggler.advanceTime(1.0 / 60);
            app->step();
        });
        size_t particles = 0;
        for (auto* p : effects) particles += p->numParticles();
        report("room: 7 grown animals, fever, coins, particles", roomFrame, floors, app->stage().lastDrawCalls(), 4);
        std::printf("  room animals on this build: %zu actors, %zu live particles\n",
                    vn::VuviduMgr::getInstance().getMyVuviduAni().size(), particles);
        std::printf("  room draw calls %d (target <= 30)\n", app->stage().lastDrawCalls());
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

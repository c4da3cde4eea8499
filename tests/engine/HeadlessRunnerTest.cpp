/*
 * Drives an eng::Application with no window through eng::HeadlessRunner and checks what comes out.
 * Input goes in either by direct calls such as tap() and runFrames() or as a text script that
 * parseScript() turns into commands for run(). The results are read from recorded events, frame
 * counts, screenshot files and the result struct, whose error text names the script line that
 * failed. An application must be started before a runner uses it. Commands run in script order,
 * and a failure or a quit ends the script early.
 */
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/texture/BitmapIO.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/particles/GpuCheck.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One touch as the listener saw it. The position is in global coordinates, and the frame number
// comes from the application clock, so a test can tell which frame each phase landed in.
struct Seen {
    eng::TouchPhase phase;
    uint64_t frame;
    double x, y;
};

// A backdrop with one 100x100 target quad at (100, 200) that records its touches.
struct TargetScene {
    // Not owned: the display tree holds the quad, so the pointer is good only while that tree
    // lives.
    eng::Quad* target = nullptr;
    std::vector<Seen> seen;

    // The returned lambda and the touch listener inside it keep this scene's address, and the
    // listener also keeps the application's. The scene must therefore outlive the application,
    // which is why the tests declare it first.
    eng::Application::RootFactory factory() {
        return [this](eng::Application& app) {
            auto root = std::make_unique<eng::Sprite>();
            root->addChild(std::make_unique<eng::Quad>(480, 800, 0x204060));
            target = root->addChild(std::make_unique<eng::Quad>(100, 100, 0xff0000));
            target->setPosition(100, 200);
            // Listening on the target alone means a touch that hits only the backdrop leaves no
            // entry in seen.
            target->addEventListener(eng::events::Touch, [this, &app](eng::Event& e) {
                const auto& t = static_cast<eng::TouchEvent&>(e);
                seen.push_back({t.phase(), app.clock().frame(), t.touch.globalX, t.touch.globalY});
            });
            return root;
        };
    }
};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes running at the same time
        // out of each other's files. The folder is still cleared first, since an earlier process
        // with the same id may have left one behind.
        dir_ = fs::temp_directory_path() /
               ("vn-headless-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Sets nothing but the headless flag, so every other setting keeps its AppConfig default.
    // Tests that need no scene of their own pass an empty factory.
    static bool start(eng::Application& app, eng::Application::RootFactory f) {
        eng::AppConfig c;
        c.headless = true;
        return app.start(c, std::move(f));
    }
    fs::path dir_;
};

TEST_F(HeadlessRunnerTest, TapReachesTheQuadUnderIt) {
    TargetScene scene;
    eng::Application app;
    ASSERT_TRUE(start(app, scene.factory())) << app.error();
    eng::HeadlessRunner run(app);
    run.tap(20, 20);          // on the backdrop only
    EXPECT_TRUE(scene.seen.empty());
    run.tap(150, 250);
    ASSERT_EQ(scene.seen.size(), 2u);
    EXPECT_EQ(scene.seen[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(scene.seen[1].phase, eng::TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(scene.seen[0].x, 150);
    EXPECT_DOUBLE_EQ(scene.seen[0].y, 250);
    EXPECT_EQ(scene.seen[1].frame, scene.seen[0].frame + 1);   // a frame between down and up
    // Each tap takes two frames, one for the press and one for the release, and the tap that
    // missed the quad costs the same: 2 + 2 = 4.
    EXPECT_EQ(run.framesRun(), 4);
}

TEST_F(HeadlessRunnerTest, DragMovesOncePerFrameToTheEndPoint) {
    TargetScene scene;
    eng::Application app;
    ASSERT_TRUE(start(app, scene.factory())) << app.error();
    eng::HeadlessRunner run(app);
    // Five steps from (110, 210) to (160, 260) make 10 units a frame on both axes, and the whole
    // path stays inside the target quad, so it records every phase.
    const auto script = eng::parseScript("drag 110 210 160 260 5\n");
    ASSERT_TRUE(script.ok());
    ASSERT_TRUE(run.run(script.commands, dir_.string()).ok);

    // One press, five moves and one release.
    ASSERT_EQ(scene.seen.size(), 7u);
    EXPECT_EQ(scene.seen.front().phase, eng::TouchPhase::Began);
    EXPECT_EQ(scene.seen.back().phase, eng::TouchPhase::Ended);
    for (size_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scene.seen[i].phase, eng::TouchPhase::Moved);
        EXPECT_EQ(scene.seen[i].frame, scene.seen[i - 1].frame + 1);
        // For example, i = 3 expects (140, 240), and i = 5 lands exactly on the end point.
        EXPECT_DOUBLE_EQ(scene.seen[i].x, 110 + 10.0 * i);
        EXPECT_DOUBLE_EQ(scene.seen[i].y, 210 + 10.0 * i);
    }
    // The release repeats the position of the last move instead of going one step further.
    EXPECT_DOUBLE_EQ(scene.seen.back().x, 160);
    EXPECT_EQ(run.framesRun(), 7);
}

TEST_F(HeadlessRunnerTest, ScreenshotsAreStageSizedPngsOfWhatIsDrawn) {
    TargetScene scene;
    eng::Application app;
    ASSERT_TRUE(start(app, scene.factory())) << app.error();
    eng::HeadlessRunner run(app);
    // The second name tries to climb to the parent folder. Only its last component may be used.
    const auto script = eng::parseScript("wait 2\nscreenshot first\nwait 1\nscreenshot ../second.png\n");
    ASSERT_TRUE(script.ok()) << script.error;
    // SetUp() makes dir_ but not the "shots" folder below it, so the run has to create that one
    // itself.
    const auto r = run.run(script.commands, (dir_ / "shots").string());
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.screenshots.size(), 2u);
    EXPECT_EQ(fs::path(r.screenshots[1]).filename(), "second.png");   // no way out of the folder
    for (const auto& p : r.screenshots) {
        SCOPED_TRACE(p);
        EXPECT_EQ(fs::path(p).parent_path(), dir_ / "shots");
        const auto bmp = eng::loadImageFile(p);
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->width, 480);
        EXPECT_EQ(bmp->height, 800);
        // Pixels read as red, green, blue, alpha from the high byte down, so the opaque quad
        // colour 0xff0000 becomes 0xff0000ff. The point (150, 250) is the middle of the quad,
        // which covers 100 to 200 across and 200 to 300 down.
        EXPECT_EQ(bmp->get(150, 250), 0xff0000ffu);   // the target quad
        EXPECT_EQ(bmp->get(20, 20), 0x204060ffu);     // the backdrop
    }
}

TEST_F(HeadlessRunnerTest, FailedScreenshotNamesItsLine) {
    eng::Application app;
    ASSERT_TRUE(start(app, nullptr)) << app.error();
    // A plain file where a parent folder is needed makes the output folder impossible to create.
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // script runs.
    std::ofstream(dir_ / "file") << "x";
    const auto script = eng::parseScript("wait 1\nscreenshot a\n");
    const auto r = eng::HeadlessRunner(app).run(script.commands, (dir_ / "file" / "sub").string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("line 2:"), std::string::npos) << r.error;
}

// Quads thrown about by the random source every frame: the picture depends on every draw.
eng::Application::RootFactory randomScene() {
    return [](eng::Application&) {
        auto root = std::make_unique<eng::Sprite>();
        // The listener needs the sprite after the owning pointer has been returned, so it holds a
        // raw one. The sprite is also what the listener hangs on.
        auto* r = root.get();
        root->addEventListener(eng::events::EnterFrame, [r](eng::Event&) {
            auto& rnd = eng::Random::global();
            auto q = std::make_unique<eng::Quad>(rnd.nextRange(5, 60), rnd.nextRange(5, 60),
                                                 static_cast<uint32_t>(rnd.nextU32() & 0xffffff));
            q->setPosition(rnd.nextRange(0, 480), rnd.nextRange(0, 800));
            q->setRotation(rnd.nextRange(0, 3));
            q->setAlpha(rnd.nextRange(0.3, 1));
            // Quads are added and never removed, so a difference in one early frame can still show
            // in the final picture.
            r->addChild(std::move(q));
        });
        return root;
    };
}

// Plays one fixed script from a given seed and returns the screenshot's bytes, or an empty vector
// when the start, the script or the file count fails. The generator is global, so it is reseeded
// before the application starts; otherwise a second run would carry on from where the first one
// stopped.
std::vector<char> playAndRead(uint64_t seed, const fs::path& dir) {
    eng::Random::global().reseed(seed);
    eng::Application app;
    eng::AppConfig c;
    c.headless = true;
    if (!app.start(c, randomScene())) return {};
    // That is 20 frames of waiting, 2 for the tap, 4 + 2 for the drag and 3 more: 31 frames before
    // the picture.
    const auto script = eng::parseScript("wait 20\ntap 240 400\ndrag 10 10 300 500 4\nwait 3\nscreenshot out\n");
    const auto r = eng::HeadlessRunner(app).run(script.commands, dir.string());
    if (!r.ok || r.screenshots.size() != 1) return {};
    std::ifstream in(r.screenshots[0], std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(HeadlessRunnerTest, SameSeedAndScriptGiveTheSameScreenshot) {
    const auto a = playAndRead(42, dir_ / "a");
    const auto b = playAndRead(42, dir_ / "b");
    const auto c = playAndRead(43, dir_ / "c");
    // Two failed runs would both be empty and compare equal, so this check has to come before the
    // comparison.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(HeadlessRunnerTest, DeviceEventsReachTheirHandlers) {
    eng::Application app;
    ASSERT_TRUE(start(app, nullptr)) << app.error();
    std::vector<std::string> calls;
    // Returning true marks the press as consumed, so neither "back" in the script quits the
    // application.
    app.setBackHandler([&] {
        calls.push_back("back");
        return true;
    });
    app.setActivateHandler([&] { calls.push_back("activate"); });
    app.setDeactivateHandler([&] { calls.push_back("deactivate"); });
    app.setTextInputHandler([&](const std::string& t) { calls.push_back("text:" + t); });
    // The first "activate" and the second "deactivate" change nothing and must not be reported.
    // The text after "type" runs to the end of its line, inner space included.
    const auto script = eng::parseScript(
        "activate\ndeactivate\ndeactivate\nback\nactivate\ntype 가나 ab\nwait 1\nback\n");
    const auto r = eng::HeadlessRunner(app).run(script.commands, dir_.string());
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.quit);
    // Already active at start; a second deactivate while inactive is no event.
    const std::vector<std::string> want = {"deactivate", "back", "activate", "text:가나 ab", "back"};
    EXPECT_EQ(calls, want);
    EXPECT_TRUE(app.isActive());
}

TEST_F(HeadlessRunnerTest, UnconsumedBackQuitsAndEndsTheScript) {
    eng::Application app;
    ASSERT_TRUE(start(app, nullptr)) << app.error();
    int asked = 0;
    // The first call returns false because 1 > 1 does not hold, and that unconsumed press is what
    // quits.
    app.setBackHandler([&] { return ++asked > 1; });   // lets the first press through
    eng::HeadlessRunner run(app);
    const auto script = eng::parseScript("wait 2\nback\nwait 50\nscreenshot never\n");
    const auto r = run.run(script.commands, dir_.string());
    // Quitting is not a failure: ok stays true, while quit and quitLine tell where the script
    // ended.
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.quit);
    EXPECT_EQ(r.quitLine, 2);
    EXPECT_TRUE(r.screenshots.empty());
    EXPECT_EQ(asked, 1);
    // Only the two frames of "wait 2" ran. The press adds none, and the 50 frames after it are
    // skipped.
    EXPECT_EQ(run.framesRun(), 2);
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}

TEST_F(HeadlessRunnerTest, FramesAdvanceTheFixedClockAndTheMainJuggler) {
    eng::Application app;
    ASSERT_TRUE(start(app, nullptr)) << app.error();
    int fired = 0;
    // At 60 frames a second, frame 29 ends at about 0.483 s and frame 30 at 0.5 s, so the call is
    // due exactly in frame 30.
    eng::Tweens::delayedCall(0.49, [&] { ++fired; });
    double hookTime = 0;
    int secondCalls = 0;
    // Declared ahead of the first hook, which captures it by reference and reads it long after the
    // second hook has been added.
    eng::Application::HookId second = 0;
    app.addFrameHook([&](double dt) {
        hookTime += dt;
        // The count stays at 3 once the second hook is gone, so this removes the same id again in
        // every later frame. The repeat must do no harm, and neither must removing a hook while
        // the hooks are being run.
        if (secondCalls == 3) app.removeFrameHook(second);
    });
    second = app.addFrameHook([&](double) { ++secondCalls; });
    eng::HeadlessRunner run(app);
    run.runFrames(29);
    EXPECT_EQ(fired, 0);
    run.runFrames(1);
    EXPECT_EQ(fired, 1);
    run.runFrames(30);
    EXPECT_DOUBLE_EQ(app.clock().seconds(), 1.0);
    // The hook adds up 60 rounded steps, so the sum gets a tolerance that the clock's own reading
    // does not need.
    EXPECT_NEAR(hookTime, 1.0, 1e-9);
    EXPECT_EQ(eng::millisSinceStart(), 1000);
    EXPECT_EQ(secondCalls, 3);   // removed by the first hook in the fourth frame, before it ran
}

// Start-up work deferred past the first picture runs once, after that frame is drawn and before the
// next frame's clock, juggler and hooks.
TEST_F(HeadlessRunnerTest, FirstFrameHandlerRunsOnceAfterTheFirstDrawnFrame) {
    eng::Application app;
    ASSERT_TRUE(start(app, nullptr)) << app.error();
    std::vector<std::string> order;
    app.addFrameHook([&](double) { order.push_back("hook"); });
    app.setFirstFrameHandler([&] { order.push_back("first"); });
    eng::HeadlessRunner run(app);
    run.runFrames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "first", "hook", "hook"}));

    // With rendering paused from the start nothing is drawn, and the handler still runs after the
    // first frame rather than waiting for a picture that may never come.
    eng::Application paused;
    ASSERT_TRUE(start(paused, nullptr)) << paused.error();
    int calls = 0;
    paused.setFirstFrameHandler([&] { ++calls; });
    paused.setRendering(false);
    eng::HeadlessRunner(paused).runFrames(2);
    EXPECT_EQ(calls, 1);
    // Drawing resumes here, but the handler was already used up in the first paused frame and must
    // not run a second time.
    paused.setRendering(true);
    eng::HeadlessRunner(paused).runFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(HeadlessRunnerTest, RootIsTheStagesFirstChild) {
    TargetScene scene;
    eng::Application app;
    ASSERT_TRUE(start(app, scene.factory())) << app.error();
    ASSERT_NE(app.root(), nullptr);
    EXPECT_EQ(app.stage().rootObject(), app.root());
    EXPECT_EQ(app.stage().getChildAt(0), app.root());
    // The test sets no size and no keep-awake flag, so these three checks pin the AppConfig
    // defaults.
    EXPECT_EQ(app.screenWidth(), 480);
    EXPECT_EQ(app.screenHeight(), 800);
    EXPECT_TRUE(app.keepAwake());
}

} // namespace

TEST_F(HeadlessRunnerTest, ServiceVerbsGoToTheirOwnerAndFailWithoutOne) {
    eng::Application app;
    ASSERT_TRUE(start(app, nullptr)) << app.error();
    const auto script = eng::parseScript("alert ok\nstandin com.ulo.ZoZIRUVE close\n");
    ASSERT_TRUE(script.ok()) << script.error;

    const auto unowned = eng::HeadlessRunner(app).run(script.commands, dir_.string());
    EXPECT_FALSE(unowned.ok);
    EXPECT_NE(unowned.error.find("line 1:"), std::string::npos) << unowned.error;

    eng::HeadlessRunner runner(app);
    std::vector<std::string> seen;
    runner.setServiceHandler([&](const eng::ScriptCommand& c) -> std::string {
        seen.push_back(c.text + "/" + c.text2);
        return c.verb == eng::ScriptVerb::StandIn ? "no such stand-in" : "";
    });
    const auto r = runner.run(script.commands, dir_.string());
    EXPECT_EQ(seen, (std::vector<std::string>{"ok/", "com.ulo.ZoZIRUVE/close"}));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("line 2: no such stand-in"), std::string::npos) << r.error;
}

// Particle effects are made only on a hardware driver, so the game must be able to ask the app's
// renderer which driver it has, and must stop asking once the app is gone.
TEST_F(HeadlessRunnerTest, TheRunningAppsRendererDecidesOnHardwareEffects) {
    // The override is static, so it belongs to no application and outlasts the one created below.
    eng::Renderer::setDriverDescriptionOverride("Fake GPU 1.0");
    {
        eng::Application app;
        ASSERT_TRUE(start(app, {}));
        EXPECT_EQ(eng::activeRenderer(), &app.renderer());
        EXPECT_TRUE(eng::hardwareRendering());
        eng::Renderer::setDriverDescriptionOverride("");
        EXPECT_FALSE(eng::hardwareRendering());   // headless draws with the software renderer
        // Put back so that the false result after the block can only come from the application
        // being gone, not from the driver's name.
        eng::Renderer::setDriverDescriptionOverride("Fake GPU 1.0");
    }
    EXPECT_EQ(eng::activeRenderer(), nullptr);
    EXPECT_FALSE(eng::hardwareRendering());
    eng::Renderer::setDriverDescriptionOverride("");
}

// A scripted minute of the title, the new player's profile form and the room (seven grown animals,
// a fever, falling coins, particles) on the fixed-step clock: every frame the software renderer
// draws in part must equal the same frame drawn whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Game.h"
#include "ShellGame.h"
#include "Main.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/render/SdlRenderer.h"
#include "gameManager/RoomMgr.h"
#include "net/ConnectMgr.h"
#include "screens/Intro.h"
#include "tests/support/FeverRoom.h"
#include "ui/PopProfile.h"

namespace shelltest {
namespace {

// Steps frames, and after each draws it again whole and compares the two.
class Compare {
public:
    Compare(eng::Application& app, eng::SdlRenderer& r) : app_(app), r_(r) {}

    // n frames; false at the first that differs (where says which and where).
    bool frames(int n, const char* part) {
        for (int i = 0; i < n; ++i) {
            app_.step();
            if (!check(part)) return false;
        }
        return true;
    }
    bool check(const char* part) {
        ++checked_;
        const eng::IntRect all{0, 0, r_.outputWidth(), r_.outputHeight()};
        if (r_.lastRedrawnPixels() * 2 < int64_t(all.width) * all.height) ++partFrames_;
        const auto inPart = r_.readPixels(all);
        r_.redrawWholeNextFrame();
        app_.stage().render(r_);
        const auto whole = r_.readPixels(all);
        if (!inPart || !whole) {
            where = std::string(part) + ": no pixels";
            return false;
        }
        if (inPart->pixels == whole->pixels) return true;
        const auto at = std::mismatch(whole->pixels.begin(), whole->pixels.end(), inPart->pixels.begin(),
                                      inPart->pixels.end()).first;
        const size_t px = static_cast<size_t>(at - whole->pixels.begin()) / 4;
        where = std::string(part) + ", frame " + std::to_string(checked_) + ", pixel (" +
                std::to_string(px % size_t(all.width)) + ", " + std::to_string(px / size_t(all.width)) + ")";
        return false;
    }
    int partFrames() const { return partFrames_; }
    int checked() const { return checked_; }
    std::string where;

private:
    eng::Application& app_;
    eng::SdlRenderer& r_;
    int checked_ = 0, partFrames_ = 0;
};

TEST(PartialRedraw, AScriptedMinuteOfTitleProfileFormAndRoomDrawsAsWholeFrames) {
    eng::Random::global().reseed(0x5eed1234abcdULL);
    // Every request sent in one frame is answered by the next, so the frames repeat exactly.
    ShellGame game(true);
    ASSERT_TRUE(game.ok()) << game.error;
    auto& app = game.shell.app;
    auto& platform = game.shell.platform;
    auto& main = game.main;
    auto* sdl = dynamic_cast<eng::SdlRenderer*>(&app->renderer());
    ASSERT_NE(sdl, nullptr);
    vn::ConnectMgr& connect = vn::ConnectMgr::getInstance();
    eng::HeadlessRunner run(*app);
    Compare cmp(*app, *sdl);

    // The logo and the title: the room's animals walking behind it.
    ASSERT_TRUE(cmp.frames(86, "logo")) << cmp.where;
    for (int i = 0; i < 2000 && (connect.versionChecks() == 0 || connect.pending() > 0); ++i)
        ASSERT_TRUE(cmp.frames(1, "title")) << cmp.where;
    ASSERT_TRUE(cmp.frames(900, "title")) << cmp.where;
    vn::Game* g = main->game();
    ASSERT_NE(g, nullptr);
    vn::Intro* intro = g->intro();
    ASSERT_TRUE(intro && intro->newGameButton());

    // The profile form: opened, a name typed, the field left.
    run.tap(240, intro->newGameButton()->y() + intro->newGameButton()->height() / 2);
    ASSERT_TRUE(cmp.frames(300, "profile form opening")) << cmp.where;
    vn::PopProfile* form = intro->popProfile();
    ASSERT_TRUE(form && form->visible());
    const auto centre = [](const eng::DisplayObject& o) {
        const eng::Rect b = o.getBounds(nullptr);
        return std::pair{b.x + b.width / 2, b.y + b.height / 2};
    };
    auto [nx, ny] = centre(*form->nickButton());
    run.tap(nx, ny);
    ASSERT_TRUE(cmp.frames(60, "profile form, the name field")) << cmp.where;
    platform->textInput().typeText("Bench");
    ASSERT_TRUE(cmp.frames(60, "profile form, a name typed")) << cmp.where;
    run.tap(240, 100);
    ASSERT_TRUE(cmp.frames(120, "profile form")) << cmp.where;

    // Into the room, as on a device with a GPU so its particles exist.
    eng::Renderer::setDriverDescriptionOverride("OpenGL ES 3.0 (headless stand-in GPU)");
    auto [cx, cy] = centre(*form->confirmButton());
    run.tap(cx, cy);
    for (int i = 0; i < 2000 && connect.pending() > 0; ++i) ASSERT_TRUE(cmp.frames(1, "into the room")) << cmp.where;
    ASSERT_TRUE(cmp.frames(400, "into the room")) << cmp.where;
    ASSERT_EQ(g->nowScreen(), "Game");
    ASSERT_TRUE(test::feverRoom(*g, run, [&](int frames, const char* what) { return cmp.frames(frames, what); }))
        << cmp.where;
    vn::RoomMgr& room = vn::RoomMgr::getInstance();
    ASSERT_GT(room.feverCount(), 0);
    // The fever, coins thrown as its taps throw them, and after it the room at rest.
    for (int frame = 1; frame <= 1200; ++frame) {
        test::feverCoins(frame);
        ASSERT_TRUE(cmp.frames(1, frame < vn::RoomMgr::FEVER_TIME ? "the room's fever" : "the room"))
            << cmp.where;
    }
    eng::Renderer::setDriverDescriptionOverride("");
    // The short path was taken: most frames drew less than half the screen again.
    EXPECT_GT(cmp.partFrames(), cmp.checked() / 2) << cmp.partFrames() << " of " << cmp.checked();

}

} // namespace
} // namespace shelltest

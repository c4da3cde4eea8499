// The window path of the application under SDL's dummy video driver: device events pushed into
// SDL's queue come out as stage touches, the back key and activate/deactivate.
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One touch event as the quad's listener received it, with its position in stage points.
struct Seen {
    int id;
    eng::TouchPhase phase;
    double x, y;
};

// Starts a windowed application whose root is a single quad that records its touches. The helpers
// put events into SDL's queue; tests then call app_.step() to have them delivered.
class ApplicationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 1000 x 800 window: the 480 x 800 stage sits in the middle, 260 pixels from the left.
        eng::AppConfig c;
        c.windowWidth = 1000;
        c.windowHeight = 800;
        ASSERT_TRUE(app_.start(c, [this](eng::Application&) {
            auto root = std::make_unique<eng::Sprite>();
            auto* q = root->addChild(std::make_unique<eng::Quad>(100, 100, 0xff0000));
            // The quad covers x 100 to 200 and y 200 to 300 of the stage, so the positions used
            // below, from (150, 250) to (170, 270), all hit it.
            q->setPosition(100, 200);
            q->addEventListener(eng::events::Touch, [this](eng::Event& e) {
                const auto& t = static_cast<eng::TouchEvent&>(e);
                seen_.push_back({t.touch.id, t.phase(), t.touch.globalX, t.touch.globalY});
            });
            return root;
        })) << app_.error();
        ASSERT_FALSE(app_.headless());
        // Pumping first moves the window's start-up events into the queue, where the flush can
        // drop them. The step and the clear then leave an empty record for the test to count from.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);   // whatever the new window reported
        app_.step();
        seen_.clear();
    }

    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events keep their position in different
        // members, so the type decides which one is filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
    void finger(Uint32 type, SDL_FingerID fid, float fx, float fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = fid;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
    // Sends a window event by its kind alone; focus and minimize changes carry no further data.
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    eng::Application app_;
    std::vector<Seen> seen_;
};

TEST_F(ApplicationWindowTest, MouseIsTouchZeroInStagePointsWhilePressed) {
    mouse(SDL_MOUSEMOTION, 410, 250);              // not pressed: no touch
    // The right button must not start a touch either.
    mouse(SDL_MOUSEBUTTONDOWN, 410, 250, SDL_BUTTON_RIGHT);
    app_.step();
    EXPECT_TRUE(seen_.empty());
    // Window x 410 less the 260 pixel margin is stage x 150. Window and stage are both 800 high,
    // so y stays as it is.
    mouse(SDL_MOUSEBUTTONDOWN, 410, 250);
    mouse(SDL_MOUSEMOTION, 420, 260);
    mouse(SDL_MOUSEBUTTONUP, 430, 270);
    mouse(SDL_MOUSEMOTION, 440, 280);              // released again
    app_.step();
    // Press, drag and release give one event each; the motion after the release adds none.
    ASSERT_EQ(seen_.size(), 3u);
    const eng::TouchPhase phases[] = {eng::TouchPhase::Began, eng::TouchPhase::Moved, eng::TouchPhase::Ended};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen_[i].id, 0);
        EXPECT_EQ(seen_[i].phase, phases[i]);
        EXPECT_DOUBLE_EQ(seen_[i].x, 150 + 10 * i);
        EXPECT_DOUBLE_EQ(seen_[i].y, 250 + 10 * i);
    }
}

TEST_F(ApplicationWindowTest, FingersAreSeparateTouchesFromOne) {
    // (0.41, 0.3125) of a 1000 x 800 window is (410, 250) -> stage (150, 250).
    finger(SDL_FINGERDOWN, 77, 0.41f, 0.3125f);
    // The ids 77 and 99 become touches 1 and 2 in the order the fingers land; 0 is the mouse's.
    finger(SDL_FINGERDOWN, 99, 0.43f, 0.3125f);
    finger(SDL_FINGERMOTION, 77, 0.42f, 0.3125f);
    finger(SDL_FINGERUP, 77, 0.42f, 0.3125f);
    finger(SDL_FINGERUP, 99, 0.43f, 0.3125f);
    finger(SDL_FINGERMOTION, 77, 0.44f, 0.3125f);   // after its release: ignored
    app_.step();
    // Six events went in. The late motion of finger 77 is the one missing, so the last entry is
    // the release of finger 99.
    ASSERT_EQ(seen_.size(), 5u);
    EXPECT_EQ(seen_[0].id, 1);
    EXPECT_EQ(seen_[1].id, 2);
    EXPECT_EQ(seen_[2].id, 1);
    EXPECT_EQ(seen_[2].phase, eng::TouchPhase::Moved);
    // Values such as 0.41f are not exact in a float, hence a tolerance here where the mouse test
    // compares whole pixels.
    EXPECT_NEAR(seen_[0].x, 150, 1e-3);
    EXPECT_NEAR(seen_[0].y, 250, 1e-3);
    EXPECT_NEAR(seen_[2].x, 160, 1e-3);
    EXPECT_EQ(seen_[4].id, 2);
    EXPECT_EQ(seen_[4].phase, eng::TouchPhase::Ended);
}

TEST_F(ApplicationWindowTest, BackKeysFocusAndQuit) {
    int backs = 0, activates = 0, deactivates = 0;
    app_.setActivateHandler([&] { ++activates; });
    app_.setDeactivateHandler([&] { ++deactivates; });
    // An ordinary key is not a back press and must not quit.
    key(SDLK_a);
    app_.step();
    EXPECT_FALSE(app_.quitRequested());

    key(SDLK_ESCAPE);                                  // no handler yet: the default quits
    app_.step();
    EXPECT_TRUE(app_.quitRequested());

    // Stepping goes on after a quit request, so the events below are still handled. Escape and the
    // Android back key both reach this handler.
    app_.setBackHandler([&] { return ++backs > 0; });
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);                 // still inactive: no second call
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    app_.step();
    EXPECT_EQ(backs, 2);
    // Four window events make two changes of state: losing focus deactivates, and being restored
    // and regaining focus count as one activation.
    EXPECT_EQ(deactivates, 1);
    EXPECT_EQ(activates, 1);
    EXPECT_TRUE(app_.isActive());

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    app_.step();
    EXPECT_TRUE(app_.quitRequested());
    EXPECT_EQ(app_.exitCode(), 0);
}

TEST_F(ApplicationWindowTest, TypedTextReachesTheReceiverOnlyWhileOneIsSet) {
    std::string got;
    const auto typed = [](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array, so the copy is bounded by that array's size.
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        SDL_PushEvent(&e);
    };
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Setting a receiver also switches SDL's text input on, and clearing it switches it off again.
    app_.setTextInputHandler([&](const std::string& t) { got += t; });
    EXPECT_TRUE(SDL_IsTextInputActive());
    // The two escaped bytes are one UTF-8 letter; it must arrive whole and joined to the text of
    // the next event.
    typed("h\xc3\xa9");
    typed("llo");
    app_.step();
    EXPECT_EQ(got, "h\xc3\xa9llo");
    app_.setTextInputHandler(nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    // Pushed straight into the queue, this event exists although SDL's text input is off, so the
    // application itself has to drop it.
    typed("x");
    app_.step();
    EXPECT_EQ(got, "h\xc3\xa9llo");

    // Editing keys go to their own receiver and are not back presses.
    std::vector<eng::Application::TextKey> keys;
    // The text receiver is unset by now, which shows that editing keys do not depend on it.
    app_.setTextKeyHandler([&](eng::Application::TextKey k) { keys.push_back(k); });
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    key(SDLK_a);
    app_.step();
    // The letter key is missing from the list: it is not an editing key.
    EXPECT_EQ(keys, (std::vector<eng::Application::TextKey>{eng::Application::TextKey::Backspace,
                                                             eng::Application::TextKey::Enter}));
    EXPECT_FALSE(app_.quitRequested());
}

} // namespace

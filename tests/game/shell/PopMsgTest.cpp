// The message box: queueing with reinit, replacement with init, buttons that act on their own
// message, the layouts, the ruby price and the loading indicator's dim layer over the box.
#include "ShellFixture.h"

#include <algorithm>

#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "objects/NumObj.h"
#include "ui/MsgCatalogue.h"
#include "ui/PopContest.h"
#include "ui/PopMsg.h"

namespace shelltest {
namespace {

// Puts messages into the shared message box, presses its buttons and checks which message comes
// next and what each button set off. A message given with init takes the place of the shown one,
// while reinit waits behind it or shows at once if the box is hidden. Closing a message brings up
// the next in the queue. Results are read from the box, the sound log and the calls recorded by
// the offerwall, ad and contest objects.
class MessageBox : public ShellFixture {
protected:
    MessageBox() : game(makeGame()), box(vn::PopMsg::getInstance()) {}
    // Lets the pop-in settle, then presses the button as a finger would.
    void press(eng::Button* b) {
        advance(0.4);
        // Stops a press on a hidden button from passing as a tap without effect; it ends this
        // helper only, not the test.
        ASSERT_TRUE(b->visible());
        tapOn(*b);
    }
    const std::string* text(const std::any& v) { return vn::msgValue<std::string>(v); }
    // Counts every pop-in since the log began, so tests compare it with an earlier count.
    int pops() {
        const auto& p = vn::SoundMgr::getInstance().played();
        return static_cast<int>(std::count(p.begin(), p.end(), vn::SoundMgr::SOUND_POP_OPEN));
    }

    vn::Game& game;
    vn::PopMsg& box;
};

TEST_F(MessageBox, ReinitQueuesBehindTheShownMessageInOrder) {
    box.init("not_enough_gold_charge");
    for (const char* t : {"first", "second", "third"}) box.reinit("notice", std::string(t));
    EXPECT_EQ(box.type(), "not_enough_gold_charge");
    // The shown message is not part of the queue, so four messages give a count of 3.
    EXPECT_EQ(box.queued(), 3u);
    int popsBefore = pops();
    press(box.cancelButton());
    for (const char* t : {"first", "second", "third"}) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(box.visible());
        EXPECT_EQ(box.type(), "notice");
        ASSERT_TRUE(text(box.data()));
        EXPECT_EQ(*text(box.data()), t);
        // Each pops in afresh with its sound.
        EXPECT_DOUBLE_EQ(box.scaleX(), 0.5);
        EXPECT_EQ(pops(), ++popsBefore);
        press(box.okButton());
    }
    EXPECT_FALSE(box.visible());
    EXPECT_EQ(box.queued(), 0u);
}

TEST_F(MessageBox, ReinitOnAHiddenBoxShowsAtOnce) {
    box.reinit("notice", std::string("hello\r\nthere"));
    EXPECT_TRUE(box.visible());
    EXPECT_EQ(box.queued(), 0u);
    // The carriage return is dropped, so a Windows line end becomes a single line break.
    EXPECT_EQ(box.text()->text(), "hello\nthere");
    EXPECT_EQ(box.layout(), 1);
}

TEST_F(MessageBox, InitReplacesTheShownMessageWhoseActionsNeverRun) {
    int calls = 0;
    // Counts its calls; the replaced message holds it, so any call would mean a button still acted
    // for that message.
    vn::StartCallback start = [&calls](std::optional<int>) { ++calls; };
    box.init("ready_video_double", start);
    box.reinit("notice", std::string("queued"));
    // Stops partway through the first pop-in, so a scale of 0.5 after init can only come from a
    // restart.
    advance(0.2);
    const int popsBefore = pops();
    box.init("network_err_continue");
    EXPECT_EQ(box.type(), "network_err_continue");
    EXPECT_FALSE(box.data().has_value()) << "no value of the replaced message is left";
    EXPECT_DOUBLE_EQ(box.scaleX(), 0.5) << "the pop-in restarts";
    EXPECT_EQ(pops(), popsBefore + 1);
    EXPECT_FALSE(box.cancelButton()->visible());
    // init replaces only the shown message; the one queued before it keeps its place and follows
    // after OK.
    EXPECT_EQ(box.queued(), 1u);
    press(box.okButton());
    EXPECT_EQ(box.type(), "notice");
    press(box.okButton());
    EXPECT_FALSE(box.visible());
    EXPECT_EQ(calls, 0);
}

TEST_F(MessageBox, EachButtonActsOnItsOwnMessage) {
    vn::OfferwallMgr& walls = vn::OfferwallMgr::getInstance();
    // The box is hidden, so this notice shows at once and the next two wait. The second value
    // decides what OK does: "tnk" opens that offerwall, a web address is opened as a link, and
    // without one OK only closes.
    box.reinit("notice", std::string("free rubies"), std::string("tnk"));
    box.reinit("notice", std::string("plain"));
    box.reinit("notice", std::string("site"), std::string("https://example.invalid/event"));
    EXPECT_EQ(box.layout(), 2);
    press(box.okButton());
    EXPECT_EQ(walls.calls(), std::vector<std::string>{"showTNK"});
    // The plain notice took no link from the one before it.
    EXPECT_EQ(*text(box.data()), "plain");
    EXPECT_FALSE(box.data2().has_value());
    // A notice without a second value has the one-button layout, with one it has two buttons.
    EXPECT_EQ(box.layout(), 1);
    press(box.okButton());
    EXPECT_EQ(walls.calls().size(), 1u);
    EXPECT_TRUE(box.openedLinks().empty());
    press(box.okButton());
    EXPECT_EQ(box.openedLinks(), std::vector<std::string>{"https://example.invalid/event"});
    EXPECT_FALSE(box.visible());
}

TEST_F(MessageBox, CancelOfTheDoubleRewardOfferStartsWithSingleRewards) {
    std::vector<std::optional<int>> got;
    box.init("ready_video_double", vn::StartCallback([&got](std::optional<int> m) { got.push_back(m); }));
    press(box.cancelButton());
    ASSERT_EQ(got.size(), 1u);
    // Cancel does call the callback, but with no value, which is how it differs from not being
    // called.
    EXPECT_FALSE(got[0].has_value());
    EXPECT_FALSE(box.visible());

    box.init("ready_video_double", vn::StartCallback([&got](std::optional<int> m) { got.push_back(m); }));
    press(box.okButton());
    // Still 1 from the cancel above: OK leaves the callback uncalled and asks for the double video
    // ad.
    EXPECT_EQ(got.size(), 1u) << "OK hands the callback to the video instead";
    EXPECT_EQ(vn::AdMgr::getInstance().calls().back(), "showVideoAd:double");
}

TEST_F(MessageBox, LayoutsShowTheirButtonsAtTheirPlaces) {
    // Each entry in shown pairs a button's index with its x offset, so {3, -110} puts the ruby-OK
    // button 110 points left of the middle.
    const struct {
        const char* key;
        int layout;
        std::vector<std::pair<int, double>> shown;   // 0 OK, 1 Cancel, 2 video, 3 ruby-OK; x offset
    } cases[] = {
        {"network_err_continue", 1, {{0, 0}}},
        {"not_enough_ruby_charge", 2, {{0, -60}, {1, 60}}},
        {"contest_remove_limit_ads", 3, {{3, -110}, {2, 0}, {1, 110}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // All keys get the same two values, so one loop serves them; the contest message takes
        // them as the contest's kind and its ruby price.
        box.init(c.key, std::string("animal"), 5);
        EXPECT_EQ(box.layout(), c.layout);
        // The order has to match the indices used in the table.
        eng::Button* buttons[] = {box.okButton(), box.cancelButton(), box.videoButton(), box.rubyOkButton()};
        int visible = 0;
        for (eng::Button* b : buttons) visible += b->visible() ? 1 : 0;
        // The box is reused from case to case, so the count catches a button left visible by the
        // layout before.
        EXPECT_EQ(visible, static_cast<int>(c.shown.size()));
        for (const auto& [i, x] : c.shown) {
            EXPECT_TRUE(buttons[i]->visible()) << i;
            EXPECT_DOUBLE_EQ(buttons[i]->x(), x) << i;
            EXPECT_DOUBLE_EQ(buttons[i]->y(), 80) << i;
        }
    }
}

TEST_F(MessageBox, RubyPriceShowsWithoutLeadingZerosAndReachesTheContestEntry) {
    for (const auto& [price, digits] : {std::pair{5, 1}, {10, 2}}) {
        box.init("contest_remove_limit_ads", std::string("animal"), price);
        vn::NumObj* n = box.rubyNumber();
        EXPECT_EQ(n->num(), price);
        // Place 1 is the tens digit: hidden for 5, shown for 10.
        EXPECT_EQ(n->place(1)->visible(), digits == 2) << price;
    }
    // The loop ended on the price of 10, so that is the message this button acts on and the price
    // the contest must receive.
    press(box.rubyOkButton());
    const auto& asked = game.popContest()->removeLimits();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(*vn::msgValue<std::string>(asked[0].first), "animal");
    EXPECT_EQ(asked[0].second, 10);
}

TEST_F(MessageBox, ButtonsWaitUnderTheLoadingIndicator) {
    box.init("network_err_continue");
    box.showLoading();
    // The button is still visible, so the helper's check passes; only the touch fails to reach it.
    press(box.okButton());
    EXPECT_TRUE(box.visible()) << "the indicator's dim layer took the touch";
    box.hideLoading();
    // The same press works once the indicator is gone, which shows that the layer alone had
    // blocked it.
    press(box.okButton());
    EXPECT_FALSE(box.visible());
}

// A plain TEST without the fixture, so no game is made: both loading calls have to cope with only
// a context in place.
TEST(MessageBoxAlone, LoadingCallsBeforeTheHostExistDoNothing) {
    vn::GameContext context;
    vn::PopMsg& box = vn::PopMsg::getInstance();
    box.showLoading();
    box.hideLoading();
    EXPECT_FALSE(box.visible());
}

} // namespace
} // namespace shelltest

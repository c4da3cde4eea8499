// The popup registry: open and close sequences with the stack, the reopen list, the backdrop and
// the room's angel pause after every step; popups and screens by key; the arguments that reach
// the popups; the free-ruby offerwall choice; the tutorial's banner and overlay.
#include "ShellFixture.h"
#include "tests/support/PopupName.h"

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/ItemData.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "objects/ani/VuviduAni.h"
#include "manager/OfferwallMgr.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "ui/PopAttend.h"
#include "ui/PopContest.h"
#include "ui/PopEvol.h"
#include "ui/PopHelp.h"
#include "ui/PopImgNotice.h"
#include "ui/PopMsg.h"
#include "ui/PopNewInfo.h"
#include "ui/PopShop.h"
#include "ui/PopTrophy.h"
#include "ui/PopUpgrade.h"
#include "ui/TopInter.h"
#include "ui/TopMsgPop.h"
#include "ui/TutorialSp.h"

namespace shelltest {
namespace {

// Builds one game per test and drives its popups through string keys, then reads back what is
// open, what waits to be reopened and what shows. The constructor maps the label of each room
// popup to its pointer, so that a sequence can be written as plain strings, which step() turns
// into calls on the game. The sequence table shares one game and resets it between cases, while
// the other tests call showCustomPopup() directly because the arguments or the chosen popup matter
// there. The trophy and the image notice are reached through the game's own getters.
class PopupRegistry : public ShellFixture {
protected:
    PopupRegistry() : game(makeGame()) {
        for (vn::PopBase* p : game.roomPopups()) byLabel[test::popupName(p)] = p;
        // The new-games popup opens only with a title to list.
        vn::BoardMgr::getInstance().setNewList(
            eng::Json::array({{{"app_id", "com.example.other"}, {"imgYN", "Y"}, {"img_e", "o.png"}}}));
    }

    // One step of a sequence:
    //   "key"            showCustomPopup(key)
    //   "key<Label"      showCustomPopup(key, that popup)
    //   "-Label"         hide() of that popup;  "-Label!" hide(false)
    //   "pop Label" / "pop+ Label"   popCustomPop without / with reopen
    //   "reset"          resetCustomPop()
    void step(const std::string& s) {
        // The order of these branches matters. The "<" form is looked for before the three keys
        // that need an argument, so "evol<Label" would hand over that popup and not the actor.
        if (s == "reset") {
            game.resetCustomPop();
        } else if (s.rfind("pop", 0) == 0) {
            // The label starts after the first space and the fourth character decides on
            // reopening: "pop+ PopRank" gives PopRank with true, "pop PopRank" gives PopRank with
            // false because a space stands there.
            game.popCustomPop(pop(s.substr(s.find(' ') + 1)), s[3] == '+');
        } else if (s[0] == '-') {
            const bool keep = s.back() == '!';
            // Drops the leading "-" and, if present, the closing "!": "-PopShop!" has 9
            // characters, so 7 are taken from position 1, which is "PopShop".
            vn::PopBase* p = pop(s.substr(1, s.size() - 1 - (keep ? 1 : 0)));
            if (keep) p->hide(false);
            else p->hide();
        } else if (const auto at = s.find('<'); at != std::string::npos) {
            // Splits at the "<": "draw<PopVuviduInfo" opens "draw" and names PopVuviduInfo as the
            // popup to come back to, whether or not that one is open at the moment.
            game.showCustomPopup(s.substr(0, at), pop(s.substr(at + 1)));
        } else if (s == "evol") {
            // The evolution and the reveal open only with what their openers give them.
            game.showCustomPopup(s, evolActor());
        } else if (s == "new_vuvidu") {
            // The element type counts, not just the presence of a list: ArgumentsReachThePopups
            // passes a std::vector<int> under the same key, and there the reveal does not
            // register.
            game.showCustomPopup(s, std::vector<std::shared_ptr<vn::VuviduData>>{record(2, 1)});
        } else if (s == "upgrade") {
            // The enhancement opens for an item only.
            game.showCustomPopup(s, std::make_shared<vn::ItemData>(1, 7, 0, 1, 0, 1, 1, 1, 0));
        } else {
            game.showCustomPopup(s);
        }
    }
    // Only the index and the level vary between callers; the rest is fixed filler, with
    // std::nullopt as the second argument.
    std::shared_ptr<vn::VuviduData> record(int idx, int lv) {
        return std::make_shared<vn::VuviduData>(idx, std::nullopt, 0, 0, lv, 0, 1, 1, 1, 0, 0, 0);
    }
    // Made on the first "evol" step and then reused, so the two table cases that open the
    // evolution work with the same actor although the game is reset between them.
    vn::VuviduAni* evolActor() {
        if (!actor_) actor_ = vn::VuviduMgr::getInstance().makeMyVuviduAni(false, record(1, 10));
        return actor_;
    }
    vn::VuviduAni* actor_ = nullptr;
    // Looks up with find(), because operator[] would quietly add an empty entry for a misspelt
    // label. An unknown label fails the test with its text and yields null.
    vn::PopBase* pop(const std::string& label) {
        auto it = byLabel.find(label);
        EXPECT_NE(it, byLabel.end()) << label;
        return it == byLabel.end() ? nullptr : it->second;
    }
    // Keeps the order of the list and puts one space between labels, so an expected string checks
    // order and duplicates as well as membership. An empty list gives "".
    static std::string labels(const std::vector<vn::PopBase*>& list) {
        std::string s;
        for (vn::PopBase* p : list) s += (s.empty() ? "" : " ") + test::popupName(p);
        return s;
    }
    // Labels in a fixed order, to compare what shows with what is registered.
    static std::set<std::string> sorted(const std::vector<vn::PopBase*>& list) {
        // A set also drops duplicates, so a popup registered twice goes unnoticed here; the
        // comparison through labels() is the one that catches it.
        std::set<std::string> s;
        for (vn::PopBase* p : list) s.insert(test::popupName(p));
        return s;
    }
    // Reads visibility from the popups themselves and not from the registry, which makes it an
    // independent check: a popup that was deregistered but left on screen turns up here.
    std::set<std::string> shown() const {
        std::vector<vn::PopBase*> v;
        for (vn::PopBase* p : game.roomPopups())
            if (p->visible()) v.push_back(p);
        return sorted(v);
    }
    // Goes to the room manager and not to the game, so the sequences also prove that the popup
    // state gets through to the room.
    bool paused() { return vn::RoomMgr::getInstance().feverStopped(); }

    vn::Game& game;
    // Holds room popups only and does not own them. It is filled once, so it relies on the game
    // keeping the same popup objects for the whole test.
    std::map<std::string, vn::PopBase*> byLabel;
};

// Checks the full state after each step, so the first wrong step shows up by name. Opening the
// shop closes the popups in its way but keeps only some for later: with PopContest and
// PopContestShop open, "shop_gold" leaves PopShop open and puts PopContest alone on the reopen
// list.
TEST_F(PopupRegistry, OpenAndCloseSequences) {
    struct After {
        std::string step;
        std::string open;     // the open list, in order of registration
        // The last entry comes back first: with "PopVuviduInfo PopDrawItem" waiting, closing the
        // shop reopens PopDrawItem, and closing that reopens PopVuviduInfo.
        std::string reopen;   // the reopen list, oldest first
        bool backdrop;        // also: the room's angel countdowns stand still
    };
    const struct {
        const char* name;
        // Each row starts from the state the row before it left, so inserting or removing one
        // changes what the later rows must expect.
        std::vector<After> steps;
    } cases[] = {
        {"my items opens the item draw, which opens the shop",
         {{"my", "PopVuviduInfo", "", true},
          {"-PopVuviduInfo!", "", "", false},
          {"draw<PopVuviduInfo", "PopDrawItem", "PopVuviduInfo", true},
          {"shop_ruby", "PopShop", "PopVuviduInfo PopDrawItem", true},
          {"-PopShop", "PopDrawItem", "PopVuviduInfo", true},
          {"-PopDrawItem", "PopVuviduInfo", "", true},
          {"-PopVuviduInfo", "", "", false}}},
        {"the shop over the power-up shop and contest entry",
         {{"contest", "PopContest", "", true},
          {"contest_shop", "PopContest PopContestShop", "", true},
          {"shop_gold", "PopShop", "PopContest", true},
          {"-PopShop", "PopContest", "", true},
          {"-PopContest", "", "", false}}},
        {"the shop from the room reopens nothing",
         {{"shop_feed", "PopShop", "", true}, {"-PopShop", "", "", false}}},
        {"the shop reopens even when told not to",
         {{"my", "PopVuviduInfo", "", true},
          {"shop_upgrade", "PopShop", "PopVuviduInfo", true},
          {"-PopShop!", "PopVuviduInfo", "", true}}},
        {"everything in the way, hidden in order; evolution is not reopened",
         {{"my", "PopVuviduInfo", "", true},
          {"draw", "PopVuviduInfo PopDrawItem", "", true},
          {"contest", "PopVuviduInfo PopDrawItem PopContest", "", true},
          {"contest_shop", "PopVuviduInfo PopDrawItem PopContest PopContestShop", "", true},
          {"evol", "PopVuviduInfo PopDrawItem PopContest PopContestShop PopEvol", "", true},
          {"shop_ruby_free", "PopShop", "PopDrawItem PopVuviduInfo PopContest", true},
          {"-PopShop", "PopContest", "PopDrawItem PopVuviduInfo", true},
          {"-PopContest", "PopVuviduInfo", "PopDrawItem", true},
          {"-PopVuviduInfo!", "", "PopDrawItem", false},
          {"-PopEvol", "", "PopDrawItem", false}}},
        {"small popups alone show no backdrop; a large one among them does",
         {{"help", "PopHelp", "", false},
          {"setup", "PopHelp PopSetup", "", false},
          {"rank", "PopHelp PopSetup PopRank", "", false},
          {"evol", "PopHelp PopSetup PopRank PopEvol", "", false},
          {"upgrade", "PopHelp PopSetup PopRank PopEvol PopUpgrade", "", false},
          {"new_vuvidu", "PopHelp PopSetup PopRank PopEvol PopUpgrade PopNewInfo", "", false},
          {"newgame", "PopHelp PopSetup PopRank PopEvol PopUpgrade PopNewInfo PopNewGame", "", false},
          {"draw", "PopHelp PopSetup PopRank PopEvol PopUpgrade PopNewInfo PopNewGame PopDrawItem", "", true},
          {"-PopDrawItem", "PopHelp PopSetup PopRank PopEvol PopUpgrade PopNewInfo PopNewGame", "", false}}},
        {"registering twice keeps one entry",
         {{"my", "PopVuviduInfo", "", true}, {"my", "PopVuviduInfo", "", true}}},
        {"deregistering an unregistered popup only applies the rule and a reopen",
         {{"pop+ PopRank", "", "", false},
          {"draw<PopVuviduInfo", "PopDrawItem", "PopVuviduInfo", true},
          {"pop PopRank", "PopDrawItem", "PopVuviduInfo", true},
          {"pop+ PopRank", "PopDrawItem PopVuviduInfo", "", true}}},
        {"closes without reopen leave the reopen list",
         {{"draw<PopVuviduInfo", "PopDrawItem", "PopVuviduInfo", true},
          {"setup", "PopDrawItem PopSetup", "PopVuviduInfo", true},
          {"-PopSetup", "PopDrawItem", "PopVuviduInfo", true},
          {"-PopDrawItem!", "", "PopVuviduInfo", false}}},
        {"a screen change closes all and forgets the reopen list",
         {{"contest", "PopContest", "", true},
          {"shop_gold", "PopShop", "PopContest", true},
          {"setup", "PopShop PopSetup", "PopContest", true},
          {"reset", "", "", false},
          {"my", "PopVuviduInfo", "", true}}},
        {"keys outside the registry open nothing",
         {{"contestShop", "", "", false}, {"data_code", "", "", false}, {"attend", "", "", false},
          {"intro", "", "", false}}},
        {"a notice's shop key opens the shop",
         {{"shop", "PopShop", "", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game and several end with popups open or waiting. Without this reset
        // the next case would start with their entries in both lists.
        game.resetCustomPop();
        for (const After& a : c.steps) {
            SCOPED_TRACE(a.step);
            step(a.step);
            EXPECT_EQ(labels(game.customPops()), a.open);
            EXPECT_EQ(labels(game.reopenPops()), a.reopen);
            // What is registered is what shows, among the room's popups.
            EXPECT_EQ(shown(), sorted(game.customPops()));
            // The backdrop and the pause are separate effects of one rule, so both are held
            // against the same expected flag; one following without the other fails.
            EXPECT_EQ(game.popBackdrop()->visible(), a.backdrop);
            EXPECT_EQ(paused(), a.backdrop);
        }
    }
}

// Two keys do not name their own tab: "shop_ruby_free" lands on the ruby tab, and the bare "shop"
// falls to the upgrade tab.
TEST_F(PopupRegistry, ShopKeysOpenTheirTab) {
    const std::pair<const char*, const char*> cases[] = {
        {"shop_upgrade", "shop_upgrade"}, {"shop_feed", "shop_feed"}, {"shop_gold", "shop_gold"},
        {"shop_ruby", "shop_ruby"},       {"shop_ruby_free", "shop_ruby"}, {"shop", "shop_upgrade"},
    };
    for (const auto& [key, tab] : cases) {
        SCOPED_TRACE(key);
        game.showCustomPopup(key);
        EXPECT_TRUE(game.popShop()->visible());
        EXPECT_EQ(game.popShop()->tab(), tab);
        // Closes the shop before the next key; otherwise the visibility check would pass on the
        // shop left open by the key before.
        game.popShop()->hide();
    }
}

TEST_F(PopupRegistry, FreeRubiesChooseOneOfferwallByThirds) {
    // A fixed seed makes the draws the same on each run, so the limits below cannot fail by
    // chance. It is declared before the restorer and therefore outlives it, so the global pointer
    // is cleared before the generator is destroyed.
    eng::Random seeded(42);
    eng::Random::setGlobal(&seeded);
    // Done in a destructor because the ASSERT in the loop leaves the test early, and the global
    // generator must be put back then too.
    struct Restore {
        ~Restore() { eng::Random::setGlobal(nullptr); }
    } restore;
    // Set before the first opening, since the last check expects this number to have reached the
    // wall opened by "openNas".
    vn::SaveMgr::getInstance().setCustno(std::string("C0FFEE"));
    vn::OfferwallMgr& walls = vn::OfferwallMgr::getInstance();
    constexpr int kRuns = 600;
    for (int i = 0; i < kRuns; ++i) {
        game.showCustomPopup("shop_ruby_free");
        // The call log grows across the loop, so after run i it must hold i + 1 entries; an
        // opening that starts no wall, or two, stops the test at that run.
        ASSERT_EQ(walls.calls().size(), static_cast<size_t>(i + 1)) << "one offerwall each time";
        game.popShop()->hide();
    }
    std::map<std::string, int> count;
    for (const auto& c : walls.calls()) ++count[c];
    for (const char* wall : {"showTNK", "showAdpop", "openNas"}) {
        // With 600 runs each wall is expected 200 times, and the strict limits accept 141 to 259.
        // A wall that was never chosen reads as 0 through operator[] and fails here.
        EXPECT_GT(count[wall], kRuns / 3 - 60) << wall;
        EXPECT_LT(count[wall], kRuns / 3 + 60) << wall;
    }
    EXPECT_EQ(walls.nasCustno(), "C0FFEE");
}

TEST_F(PopupRegistry, PopupsAndScreensByKey) {
    // Lookup and opening do not share one set of keys. "contestShop" finds the popup here but
    // opens nothing through showCustomPopup(), while "contest_shop" and "newgame" open popups
    // there and give null here.
    const std::pair<const char*, vn::PopBase*> popups[] = {
        {"draw", byLabel["PopDrawItem"]},   {"my", byLabel["PopVuviduInfo"]},
        {"upgrade", byLabel["PopUpgrade"]}, {"shop", game.popShop()},
        {"setup", byLabel["PopSetup"]},     {"contest", game.popContest()},
        {"contestShop", byLabel["PopContestShop"]}, {"rank", byLabel["PopRank"]},
        {"evol", byLabel["PopEvol"]},       {"contest_shop", nullptr},
        {"newgame", nullptr},               {"", nullptr},
    };
    for (const auto& [key, expected] : popups) EXPECT_EQ(game.getCustomPopup(key), expected) << key;
    // An ASSERT, because the next line hands this pointer on to read its name.
    ASSERT_NE(game.getCustomPopup("data_code"), nullptr);
    EXPECT_EQ(test::popupName(game.getCustomPopup("data_code")), "PopDataCode");
    EXPECT_NE(dynamic_cast<vn::PopAttend*>(game.getCustomPopup("attend")), nullptr);

    EXPECT_EQ(game.getScreen("game"), static_cast<eng::Sprite*>(game.room()));
    EXPECT_EQ(game.getScreen("contest"), static_cast<eng::Sprite*>(game.contest()));
    // The title is a screen too, but it has no key here, so the lookup gives null.
    EXPECT_EQ(game.getScreen("intro"), nullptr);
}

// Nothing is reset between the blocks, so the count at the end covers all the openings in this
// test.
TEST_F(PopupRegistry, ArgumentsReachThePopups) {
    auto item = std::make_shared<vn::ItemData>(7, 3, 2, 1, 0, 1, 1, 1, 0);
    game.showCustomPopup("upgrade", item);
    auto* up = dynamic_cast<vn::PopUpgrade*>(game.getCustomPopup("upgrade"));
    // Comparing shared pointers compares addresses: the popup must hold this very item and not an
    // equal copy.
    EXPECT_EQ(up->item(), item);

    auto* evol = dynamic_cast<vn::PopEvol*>(game.getCustomPopup("evol"));
    // Without an animal there is nothing to evolve: it stays closed.
    game.showCustomPopup("evol", static_cast<vn::VuviduAni*>(nullptr));
    // The null passed above is typed as VuviduAni*, so it differs from the argument that step()
    // gives for "evol" in its value only, not in its type.
    EXPECT_FALSE(evol->visible());

    auto* reveal = dynamic_cast<vn::PopNewInfo*>(byLabel["PopNewInfo"]);
    for (const char* kind : {"evol_vuvidu", "new_vuvidu", "new_item_gold1", "new_item_gold2", "new_item_ruby1"}) {
        SCOPED_TRACE(kind);
        game.showCustomPopup(kind, std::vector<int>{1, 2});
        EXPECT_EQ(reveal->kind(), kind);
        // any_cast matches the exact stored type only, so this checks that the list arrives still
        // as a std::vector<int> and with the same content.
        EXPECT_EQ(*std::any_cast<std::vector<int>>(&reveal->records()), (std::vector<int>{1, 2}));
        EXPECT_FALSE(reveal->flag());
    }
    // The loop left the flag false, so a true value can only come from this third argument.
    game.showCustomPopup("new_vuvidu", std::vector<int>{3}, true);
    EXPECT_TRUE(reveal->flag());

    auto* help = dynamic_cast<vn::PopHelp*>(byLabel["PopHelp"]);
    game.showCustomPopup("help", std::string("rank"));
    EXPECT_EQ(help->topic(), "rank");
    // The first call left "rank" as the topic; opening again without an argument must clear it and
    // not keep the old value.
    game.showCustomPopup("help");
    EXPECT_FALSE(help->topic().has_value()) << "no topic: the topic list";

    vn::PopTrophy* trophy = game.popTrophy();
    game.showCustomPopup("trophy");
    EXPECT_EQ(trophy->mode(), 0);
    game.showCustomPopup("trophy", 2);
    EXPECT_EQ(trophy->mode(), 2);
    EXPECT_TRUE(trophy->visible());
    // Two popups remain although "help" was opened twice, because a second registration adds no
    // entry.
    EXPECT_EQ(game.customPops().size(), 2u)
        << "upgrade and help registered; the evolution without an animal and the reveals without records did not, "
           "nor did the trophy";
}

TEST_F(PopupRegistry, ImageNoticesQueueThenShowAndSurviveAReset) {
    vn::PopImgNotice* notice = game.popImgNotice();
    auto* attend = dynamic_cast<vn::PopAttend*>(game.getCustomPopup("attend"));
    game.showCustomPopup("notice_img_data", std::string("a.png"), std::string("tnk"));
    game.showCustomPopup("notice_img_data", std::string("b.png"), std::string("shop"));
    EXPECT_FALSE(notice->visible()) << "queued only";
    EXPECT_EQ(notice->queued(), 2u);
    // Showing takes one notice off the queue, so the count falls from 2 to 1.
    game.showCustomPopup("notice_img");
    EXPECT_TRUE(notice->visible());
    EXPECT_EQ(notice->queued(), 1u);

    // Opened directly, because the key "attend" opens nothing through showCustomPopup().
    attend->init();
    game.showCustomPopup("trophy");
    vn::PopMsg::getInstance().init("network_err_continue");
    game.showCustomPopup("my");
    // PopVuviduInfo, opened by "my", is registered and must close. The notice, the attendance
    // popup and the message box must stay up, the last with its type unchanged.
    game.resetCustomPop();
    EXPECT_FALSE(byLabel["PopVuviduInfo"]->visible());
    EXPECT_TRUE(notice->visible());
    EXPECT_TRUE(attend->visible());
    EXPECT_TRUE(vn::PopMsg::getInstance().visible());
    EXPECT_EQ(vn::PopMsg::getInstance().type(), "network_err_continue");
}

TEST_F(PopupRegistry, TutorialBannerAndOverlay) {
    vn::TopMsgPop* banner = game.topMsgPop();
    vn::TutorialSp* overlay = game.tutorialSp();
    EXPECT_DOUBLE_EQ(banner->x(), 240);
    game.showTopMsg("tuto_12");
    EXPECT_TRUE(banner->visible());
    EXPECT_EQ(banner->text(), "Now let's enter the animal contest!");
    game.hideTopMsg();
    // Lets game time pass before the check, so a hide that takes effect over several frames has
    // finished.
    advance(0.35);
    EXPECT_FALSE(banner->visible());
    game.showTutorial("tuto_16");
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(overlay->step(), "tuto_16");
    EXPECT_TRUE(game.customPops().empty()) << "neither registers";
    // Above the overlay: the reveal popup, the message box and the banner stay touchable.
    const auto index = [this](const eng::DisplayObject* o) { return game.getChildIndex(o); };
    // A higher child index is drawn later and so lies on top. The overlay must therefore come
    // after the top bar and before the message box and the banner.
    EXPECT_LT(index(overlay), index(banner));
    EXPECT_LT(index(overlay), index(&vn::PopMsg::getInstance()));
    EXPECT_GT(index(overlay), index(game.topInter()));
}

} // namespace
} // namespace shelltest

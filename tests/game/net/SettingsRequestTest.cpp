// The settings popup over the real client and embedded server: the nickname typed in the native
// field and the picture from the camera roll reach the player's records, logout and reset wipe the
// device after the server's yes, and the switches and links do what their buttons say.
#include <fstream>
#include <string>
#include <vector>

#include "AppLinks.h"
#include "tests/support/PopupName.h"
#include "Assets.h"
#include "RoomFixture.h"
#include "engine/native/PhotoLibrary.h"
#include "engine/picture/PictureCodec.h"
#include "events/NavigationEvent.h"
#include "manager/SoundMgr.h"
#include "objects/LoadImage.h"
#include "ui/PopHelp.h"
#include "ui/PopMsg.h"
#include "ui/PopNewGame.h"
#include "ui/PopSetup.h"

namespace roomtest {
namespace {

// Drives the settings popup with taps and typed text, as a player would. The helpers leave three
// records to compare: the screens asked for in changes, the sounds played since a mark, and the
// requests sent per flag. The camera roll is a member here, and AppLinks borrows it for the length
// of a test.
class SettingsRequest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        vn::AppLinks::getInstance().photos = &photos;
        setup = dynamic_cast<vn::PopSetup*>(game->getCustomPopup("setup"));
        // A fatal failure in SetUp() keeps the test body from running, so the tests use setup
        // without checking it again.
        ASSERT_TRUE(setup);
        // Collects the ids of requested screens in order. The handler captures this and appends
        // for the whole test, so a test that loops has to clear the list itself.
        game->addEventListener(vn::NavigationEvent::CHANGE_SCREEN, [this](eng::Event& e) {
            if (auto* nav = dynamic_cast<vn::NavigationEvent*>(&e)) changes.push_back(nav->params.id);
        });
    }
    void TearDown() override {
        // AppLinks is a singleton and outlives this object, so its pointer to the member must be
        // cleared before the member is destroyed.
        vn::AppLinks::getInstance().photos = nullptr;
        RoomFixture::TearDown();
    }
    void open() {
        game->showCustomPopup("setup");
        ASSERT_TRUE(setup->visible());
    }
    // A picture file the camera roll hands out next.
    void pickable(int w, int h) {
        // The base colour and the band differ in their top byte, 0x30 against 0xE0. That byte
        // alone later tells which part of the picture a pixel came from.
        eng::Bitmap picture(w, h, 0x3080C0FF);
        for (int y = 0; y < h / 4; ++y)
            for (int x = 0; x < w; ++x) picture.set(x, y, 0xE02020FF);   // a red band at the top
        const auto file = dir.path() / "picked.png";
        const auto bytes = *eng::encodePng(picture);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the camera roll is pointed at it. A second call overwrites the same
        // file.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        photos.settings().pickSource = file;
    }
    static size_t soundMark() { return vn::SoundMgr::getInstance().played().size(); }
    static std::vector<std::string> soundsSince(size_t mark) {
        const auto& p = vn::SoundMgr::getInstance().played();
        // The mark is capped at the list's present size, so a list that has become shorter yields
        // an empty result instead of an invalid range.
        return {p.begin() + static_cast<std::ptrdiff_t>(std::min(mark, p.size())), p.end()};
    }
    // Counts from the start of the test, not from the last action, so expected numbers grow with
    // each request of the same flag.
    size_t sentCount(const std::string& flag) const {
        size_t n = 0;
        for (const auto& s : sent) n += s.first == flag;
        return n;
    }
    static vn::PopMsg& box() { return vn::PopMsg::getInstance(); }
    void pressOk() {
        // A box needs some time to appear after the press that asks for it, so the clock moves
        // before the check and the tap.
        advance(0.4);
        ASSERT_TRUE(box().visible());
        tapOn(*box().okButton());
    }

    eng::PhotoLibrary photos;
    vn::PopSetup* setup = nullptr;
    std::vector<std::string> changes;
};

// Follows one nickname through its stages: typed, cut to length, shown on the label, sent, and
// stored after the answer. It then checks the two inputs that must not be sent.
TEST_F(SettingsRequest, ANewNicknameReachesTheServerAndIsStoredOnItsYes) {
    open();
    EXPECT_EQ(setup->nickLabel()->text(), "Nupa");
    EXPECT_EQ(setup->custnoLabel()->text(), custno);
    EXPECT_FALSE(setup->nickInput()->field()->visible());

    tapOn(*setup->nickButton());
    ASSERT_TRUE(setup->editingNick());
    EXPECT_FALSE(setup->nickLabel()->visible());
    EXPECT_TRUE(setup->nickInput()->field()->visible());
    EXPECT_EQ(textInput.focused(), setup->nickInput()->field());
    // The nickname button is inert while the input is open: its press only ends the editing.
    const size_t mark = soundMark();
    tapOn(*setup->nickButton());
    EXPECT_FALSE(setup->editingNick());
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{vn::SoundMgr::SOUND_CLICK});
    EXPECT_EQ(sentCount("save_user_db"), 0u) << "unchanged";

    tapOn(*setup->nickLabel());
    ASSERT_TRUE(setup->editingNick()) << "a press on the label starts editing too";
    // Four presses remove the old "Nupa" completely, so the limit below is measured on the new
    // text alone.
    for (int i = 0; i < 4; ++i) textInput.backspace();
    textInput.typeText("Vuvi-Nupa-2027-long");
    // 19 characters are typed and the first 12 remain; the rest is dropped while typing, before
    // anything is sent.
    EXPECT_EQ(setup->nickInput()->text(), "Vuvi-Nupa-20") << "at most 12 characters";
    // A touch outside the field ends the editing, and that is what sends the changed name.
    touchBackground();
    EXPECT_FALSE(setup->editingNick());
    EXPECT_TRUE(setup->nickLabel()->visible());
    EXPECT_EQ(setup->nickLabel()->text(), "Vuvi-Nupa-20");
    ASSERT_EQ(sentCount("save_user_db"), 1u);
    EXPECT_EQ(save().getNick(), "Nupa") << "stored only on the reply";
    settle();
    EXPECT_EQ(save().getNick(), "Vuvi-Nupa-20");
    EXPECT_EQ(account().nick, "Vuvi-Nupa-20");
    expectSettled();

    // The same text again, or an empty one, is not sent.
    tapOn(*setup->nickButton());
    touchBackground();
    tapOn(*setup->nickButton());
    // Twelve presses empty the field. The label must then go back to the stored name instead of
    // becoming blank.
    for (int i = 0; i < 12; ++i) textInput.backspace();
    touchBackground();
    EXPECT_EQ(sentCount("save_user_db"), 1u);
    EXPECT_EQ(setup->nickLabel()->text(), "Vuvi-Nupa-20");
}

// The label runs ahead of the stored name, and a failed request does not turn it back. Opening the
// popup again does, since it fills the label from the saved nickname.
TEST_F(SettingsRequest, AFailedNicknameStaysOnTheLabelUntilTheNextOpening) {
    open();
    goOffline();
    // The letter is added to the existing text, so "Nupa" becomes "NupaX".
    typeInto(*setup->nickButton(), "X");
    settle();
    EXPECT_EQ(setup->nickLabel()->text(), "NupaX");
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"network_err_continue"});
    EXPECT_EQ(save().getNick(), "Nupa");
    setup->hide();
    open();
    EXPECT_EQ(setup->nickLabel()->text(), "Nupa");
}

TEST_F(SettingsRequest, APickedPictureIsCutShownAndUploadedEvenAfterThePopupClosed) {
    open();
    pickable(480, 640);
    tapOn(*setup->photoButton());
    // The pick is delivered by poll() and not by the tap, which lets the test below close the
    // popup in between.
    photos.poll();
    ASSERT_TRUE(setup->pickedPhoto());
    EXPECT_EQ(setup->pickedPhoto()->width, 60);
    EXPECT_EQ(setup->pickedPhoto()->height, 60);
    // 480 x 640 scales to 72 x 96 and the square starts 18 down: a quarter of red is cut to the top.
    EXPECT_EQ(setup->pickedPhoto()->get(30, 0) >> 24, 0xE0u);
    EXPECT_EQ(setup->pickedPhoto()->get(30, 59) >> 24, 0x30u);
    // The popup must no longer show the placeholder picture.
    EXPECT_FALSE(setup->photo()->texture().sameAs(vn::Assets::getPopupGame().texture("tempPhoto0000")));
    settle();
    const std::string thumb = account().thumb;
    EXPECT_FALSE(thumb.empty()) << "the server kept the picture";
    EXPECT_EQ(data().getUserThumb(), thumb);
    EXPECT_EQ(save().getNick(), "Nupa") << "sent with the nickname on the label";

    // Picked, then the popup closed before the picture arrived: it is shown and sent all the same.
    pickable(300, 100);
    tapOn(*setup->photoButton());
    // Closing comes before poll(), so the picture arrives at a hidden popup and the upload must
    // not depend on its being visible.
    tapOn(*setup->closeButton());
    EXPECT_FALSE(setup->visible());
    photos.poll();
    settle();
    EXPECT_EQ(sentCount("save_user_db"), 2u);
    EXPECT_NE(account().thumb, "");
    expectSettled();

    // A cancelled pick changes nothing.
    open();
    // A file is still set as the source, so this flag alone stops the pick from delivering a
    // picture.
    photos.settings().cancelPicks = true;
    tapOn(*setup->photoButton());
    photos.poll();
    settle();
    EXPECT_EQ(sentCount("save_user_db"), 2u);
}

// The two actions share their ending and differ in the request sent and in the number of
// confirmations: logout asks once, reset twice.
TEST_F(SettingsRequest, LogoutAndResetWipeTheDeviceOnTheServersYes) {
    struct Case {
        const char* name;
        bool reset;
        const char* flag;
    };
    for (const Case& c : {Case{"logout", false, "save_temp_status"}, Case{"reset", true, "reset_user"}}) {
        SCOPED_TRACE(c.name);
        // The first case wipes the customer number, so the second has to register a new user
        // before it has anything to reset.
        if (!save().getCustno()) {
            connect().newUserDataDB("Nupa", "img", std::nullopt);
            settle();
            ASSERT_TRUE(save().getCustno());
        }
        // The listener keeps appending, so the first case's "gameToIntro" would otherwise be
        // counted in the second.
        changes.clear();
        open();
        tapOn(c.reset ? *setup->resetButton() : *setup->logoutButton());
        advance(0.4);
        EXPECT_EQ(box().type(), c.reset ? "confirm_reset1" : "confirm_logout");
        pressOk();
        if (c.reset) {
            EXPECT_EQ(box().type(), "confirm_reset2");
            pressOk();
        }
        // Each case has its own flag, so the count is 1 in both rounds although sent is never
        // emptied here.
        ASSERT_EQ(sentCount(c.flag), 1u);
        settle();
        EXPECT_FALSE(save().getCustno());
        EXPECT_FALSE(storage.exists(vn::SaveMgr::CUSTNO_FILE));
        EXPECT_FALSE(setup->visible());
        EXPECT_EQ(changes, std::vector<std::string>{"gameToIntro"});
        expectSettled();
        advance(3);
    }
}

TEST_F(SettingsRequest, SwitchesAndLinks) {
    vn::SoundMgr& sound = vn::SoundMgr::getInstance();
    // Both volumes start at 1, so the first tap on each switch is known to turn it off.
    sound.setSVolume(1);
    sound.setMVolume(1);
    open();
    const auto look = [](eng::Button* b) { return b->upTexture(); };
    const eng::Texture on = vn::Assets::getPopupGame().texture("setupOnOffBtn0000");
    const eng::Texture off = vn::Assets::getPopupGame().texture("setupOnOffBtn0001");
    EXPECT_TRUE(look(setup->effectSwitch()).sameAs(on));

    size_t mark = soundMark();
    tapOn(*setup->effectSwitch());
    EXPECT_EQ(sound.sVolume(), 0);
    EXPECT_TRUE(look(setup->effectSwitch()).sameAs(off));
    EXPECT_TRUE(setup->effectSwitch()->downTexture().sameAs(off));
    EXPECT_TRUE(soundsSince(mark).empty()) << "switching effects off is silent";
    tapOn(*setup->effectSwitch());
    EXPECT_EQ(sound.sVolume(), 1);
    // The mark is still the one from before switching off. A single click in the list therefore
    // covers both taps.
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{vn::SoundMgr::SOUND_CLICK}) << "switching them on clicks";

    tapOn(*setup->musicSwitch());
    EXPECT_EQ(sound.mVolume(), 0);
    EXPECT_TRUE(look(setup->musicSwitch()).sameAs(off));
    setup->hide();
    open();
    EXPECT_TRUE(look(setup->musicSwitch()).sameAs(off)) << "opened with the settings as they are";
    tapOn(*setup->musicSwitch());
    EXPECT_EQ(sound.mVolume(), 1);

    const eng::Texture noti = setup->notiSwitch()->upTexture();
    tapOn(*setup->notiSwitch());
    // The notification switch keeps its picture, and the tap must not reach the two volumes
    // either.
    EXPECT_TRUE(setup->notiSwitch()->upTexture().sameAs(noti));
    EXPECT_EQ(sound.sVolume(), 1);
    EXPECT_EQ(sound.mVolume(), 1);

    const int market = connect().marketLinks();
    tapOn(*setup->voteButton());
    EXPECT_EQ(connect().marketLinks(), market + 1);

    tapOn(*setup->newButton());
    EXPECT_TRUE(setup->visible()) << "the new-games popup opens over the settings";
    ASSERT_TRUE(game->popNewGame()->visible());
    tapOn(*game->popNewGame()->closeButton());
    EXPECT_TRUE(setup->visible());

    tapOn(*setup->dataButton());
    advance(0.4);
    EXPECT_EQ(box().type(), "confirm_data_transper1");
    tapOn(*box().cancelButton());
    advance(0.4);

    // Starts the help check from a clean set of popups after the boxes and windows opened above.
    game->resetCustomPop();
    open();
    tapOn(*setup->helpButton());
    EXPECT_FALSE(setup->visible());
    vn::PopHelp* help = nullptr;
    // The popup is looked up by its class name among the room's popups, and the cast then gives
    // access to its topic.
    for (vn::PopBase* p : game->roomPopups())
            if (test::popupName(p) == "PopHelp") help = dynamic_cast<vn::PopHelp*>(p);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->visible());
    // Opened from the settings, the help has no topic chosen.
    EXPECT_FALSE(help->topic().has_value());
}

} // namespace
} // namespace roomtest

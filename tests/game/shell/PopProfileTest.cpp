// The new player's form on the title screen: the native nickname field (12 code points), the
// confirm button following the field at each loss of focus, the photo from the camera roll and
// what confirm sends.
#include "ShellFixture.h"

#include <algorithm>
#include <fstream>

#include "Assets.h"
#include "engine/native/PhotoLibrary.h"
#include "engine/native/TextInputField.h"
#include "engine/picture/PictureCodec.h"
#include "manager/SoundMgr.h"
#include "screens/Intro.h"
#include "ui/PopProfile.h"

namespace shelltest {
namespace {

struct Sent {
    std::string nick, fileName;
    std::optional<std::vector<uint8_t>> png;
};

class Profile : public ShellFixture {
protected:
    Profile() {
        vn::AppLinks::getInstance().textInput = &router;
        vn::AppLinks::getInstance().photos = &photos;
        game = &makeGame();
        bind();
    }
    ~Profile() override {
        vn::AppLinks::getInstance().textInput = nullptr;
        vn::AppLinks::getInstance().photos = nullptr;
    }
    void bind() {
        pop = game->intro()->popProfile();
        ASSERT_TRUE(pop);
        pop->setSubmit([this](const std::string& n, const std::string& f, std::optional<std::vector<uint8_t>> p) {
            sent.push_back({n, f, std::move(p)});
        });
    }
    void open() {
        game->intro()->openProfile();
        advance(0.4);
    }
    eng::TextInputField* field() { return pop->nickField()->field(); }
    // Types into the field the way a player does: the nickname area, the keys, a tap outside.
    void typeNick(const std::string& text, int erase = 0) {
        tapOn(*pop->nickButton());
        ASSERT_EQ(router.focused(), field());
        for (int i = 0; i < erase; ++i) router.backspace();
        router.typeText(text);
        tapAt(240, 120);   // on the backdrop, outside the form
    }
    bool confirmActive() const {
        return pop->confirmButton()->upTexture().sameAs(vn::Assets::getIntro().texture("confirmBtn0000"));
    }
    void pickFile(const std::vector<uint8_t>& bytes) {
        const auto file = dir.path() / "picked.jpg";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        photos.settings().pickSource = file;
    }
    int sounds(const std::string& name) {
        const auto& p = vn::SoundMgr::getInstance().played();
        return static_cast<int>(std::count(p.begin(), p.end(), name));
    }

    eng::TextInputRouter router;
    eng::PhotoLibrary photos;
    vn::Game* game = nullptr;
    vn::PopProfile* pop = nullptr;
    std::vector<Sent> sent;
};

// A 400 x 300 JPEG, dark on the left and light on the right, turned by Exif orientation 6.
std::vector<uint8_t> turnedJpeg() {
    eng::Bitmap b(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) b.set(x, y, x < 200 ? 0x202020FF : 0xE0E0E0FF);
    auto jpeg = *eng::encodeJpeg(b, 95);
    const std::vector<uint8_t> app1{0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,
                                    0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

TEST_F(Profile, OpensWithAPopAndShowsTheFieldOverTheNicknameAreaWhenFullSize) {
    const int popsBefore = sounds(vn::SoundMgr::SOUND_POP_OPEN);
    game->intro()->openProfile();
    EXPECT_TRUE(pop->visible());
    EXPECT_DOUBLE_EQ(pop->scaleX(), 0.5);
    EXPECT_EQ(sounds(vn::SoundMgr::SOUND_POP_OPEN), popsBefore + 1);
    ASSERT_TRUE(pop->nickShown());
    EXPECT_EQ(field()->stage(), &stage);
    EXPECT_FALSE(field()->visible());
    advance(0.2);
    EXPECT_FALSE(field()->visible());
    advance(0.2);
    EXPECT_DOUBLE_EQ(pop->scaleX(), 1.0);
    ASSERT_TRUE(field()->visible());
    const eng::Rect area = pop->nickButton()->getBounds(nullptr);
    const eng::Rect box = field()->getBounds(nullptr);
    EXPECT_GE(box.x, area.x);
    EXPECT_GE(box.y, area.y);
    EXPECT_LE(box.x + box.width, area.x + area.width);
    EXPECT_LE(box.y + box.height, area.y + area.height);
    EXPECT_FALSE(confirmActive());
    EXPECT_TRUE(pop->photoImage()->texture().sameAs(vn::Assets::getIntro().texture("tempPhoto0000")));
}

TEST_F(Profile, NicknameChecksAtEachLossOfFocus) {
    open();
    tapOn(*pop->confirmButton());
    EXPECT_TRUE(sent.empty()) << "no nickname yet";

    struct Step {
        const char* what;
        std::string typed;
        int erase;
        std::string want;
        bool active;
    };
    const Step steps[] = {
        {"twelve code points", "부비두누파가나다라마바사", 0, "부비두누파가나다라마바사", true},
        {"a thirteenth cannot be typed", "X", 0, "부비두누파가나다라마바사", true},
        {"emptied", "", 12, "", false},
        {"mixed scripts, cut at twelve", "Nupa누파ヌパ1234567", 0, "Nupa누파ヌパ1234", true},
        {"one character", "a", 12, "a", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        typeNick(s.typed, s.erase);
        EXPECT_EQ(router.focused(), nullptr);
        EXPECT_EQ(pop->nickField()->text(), s.want);
        EXPECT_EQ(eng::TextInputModel::codePoints(pop->nickField()->text()), std::min<size_t>(12, s.want.size()));
        EXPECT_EQ(pop->nickFlag(), s.active);
        EXPECT_EQ(confirmActive(), s.active);
    }

    // Confirm without a photo: the nickname alone, no picture part.
    const int clicks = sounds(vn::SoundMgr::SOUND_CLICK);
    tapOn(*pop->confirmButton());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nick, "a");
    EXPECT_EQ(sent[0].fileName, "img");
    EXPECT_FALSE(sent[0].png);
    EXPECT_EQ(sounds(vn::SoundMgr::SOUND_CLICK), clicks + 1);
    // An error reply leaves the form open with its content: confirm works again.
    EXPECT_TRUE(pop->visible());
    tapOn(*pop->confirmButton());
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(Profile, APickedPhotoIsTurnedCutAndSentAsPng) {
    open();
    pickFile(turnedJpeg());
    tapOn(*pop->photoButton());
    photos.poll();
    ASSERT_TRUE(pop->pickedPhoto());
    EXPECT_EQ(pop->rotateStr(), "ROTATED_LEFT");
    const eng::Bitmap& photo = *pop->pickedPhoto();
    ASSERT_EQ(photo.width, 60);
    ASSERT_EQ(photo.height, 60);
    // The dark left half of the square is its top after the quarter turn clockwise.
    EXPECT_LT(photo.get(30, 5) >> 24, 0x60u);
    EXPECT_GT(photo.get(30, 54) >> 24, 0xA0u);
    EXPECT_FALSE(pop->photoImage()->texture().sameAs(vn::Assets::getIntro().texture("tempPhoto0000")));

    typeNick("Nupa");
    tapOn(*pop->confirmButton());
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].png);
    const auto back = eng::decodePicture(*sent[0].png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 60);
    EXPECT_EQ(back->pixels, photo.pixels);
}

TEST_F(Profile, PicksThatBringNothingChangeNothing) {
    open();
    // Cancelled picker, then a file that does not decode, then no camera roll at all.
    pickFile(turnedJpeg());
    photos.settings().cancelPicks = true;
    tapOn(*pop->photoButton());
    photos.poll();
    EXPECT_FALSE(pop->pickedPhoto());
    photos.settings().cancelPicks = false;
    pickFile({0xFF, 0xD8, 0xFF, 0xE0, 0, 2, 1, 2, 3});
    tapOn(*pop->photoButton());
    photos.poll();
    EXPECT_FALSE(pop->pickedPhoto());
    EXPECT_EQ(pop->rotateStr(), "NORMAL");
    photos.settings().pickSource.clear();
    const int clicks = sounds(vn::SoundMgr::SOUND_CLICK);
    tapOn(*pop->photoButton());
    photos.poll();
    EXPECT_EQ(sounds(vn::SoundMgr::SOUND_CLICK), clicks + 1);
    EXPECT_FALSE(pop->pickedPhoto());
    EXPECT_TRUE(pop->photoImage()->texture().sameAs(vn::Assets::getIntro().texture("tempPhoto0000")));
}

TEST_F(Profile, LeavingTheTitleScreenReleasesTheFormAndTheNextVisitStartsAfresh) {
    open();
    typeNick("first");
    pickFile(turnedJpeg());
    tapOn(*pop->photoButton());
    vn::PopProfile* first = pop;
    game->intro()->disposeTemporarily();
    photos.poll();   // the pick answers after the form is gone
    advance(0.1);
    EXPECT_EQ(game->intro()->popProfile(), nullptr);
    // Nothing of the form is left on the overlay.
    for (size_t i = 0; i < stage.numChildren(); ++i)
        EXPECT_EQ(dynamic_cast<eng::TextInputField*>(stage.getChildAt(i)), nullptr);

    game->intro()->initialize();
    bind();
    ASSERT_NE(pop, nullptr);
    (void)first;
    open();
    EXPECT_EQ(pop->nickField()->text(), "");
    EXPECT_FALSE(pop->nickFlag());
    EXPECT_FALSE(pop->pickedPhoto());
    typeNick("second");
    tapOn(*pop->confirmButton());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nick, "second");
}

// The account is made and the title waits for an ad before the room: the typed nickname does not
// stay drawn over the interstitial of the way into the room.
TEST_F(Profile, TheFieldGoesAsSoonAsTheTitleIsLeft) {
    open();
    typeNick("Nupa");
    ASSERT_TRUE(field()->visible());
    for (int i = 0; i < 6 && game->intro()->popProfile() && field()->stage(); ++i) {
        game->intro()->chkAndGoGame();
        advance(0.05);
    }
    for (size_t i = 0; i < stage.numChildren(); ++i)
        EXPECT_EQ(dynamic_cast<eng::TextInputField*>(stage.getChildAt(i)), nullptr);
    EXPECT_EQ(router.focused(), nullptr);
}

TEST_F(Profile, ReleasedBeforeTheFieldShowsNothingIsLeftBehind) {
    game->intro()->openProfile();
    advance(0.1);
    game->intro()->disposeTemporarily();
    advance(0.5);
    for (size_t i = 0; i < stage.numChildren(); ++i)
        EXPECT_EQ(dynamic_cast<eng::TextInputField*>(stage.getChildAt(i)), nullptr);
    EXPECT_EQ(router.focused(), nullptr);
}

} // namespace
} // namespace shelltest

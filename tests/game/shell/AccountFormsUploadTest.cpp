// The title screen's two forms through the real game-server client to a loopback host: the new
// account's multipart upload with the nickname and the photo, and the data-transfer code.
#include "ShellFixture.h"

#include <fstream>

#include "engine/native/PhotoLibrary.h"
#include "engine/native/TextInputField.h"
#include "engine/picture/PictureCodec.h"
#include "game/net/ConnectFixture.h"
#include "screens/InGame.h"
#include "screens/Intro.h"
#include "ui/PopDataCode.h"
#include "ui/PopProfile.h"

namespace shelltest {
namespace {

using conntest::Answer;
using conntest::Seen;

// Types and taps through the profile form and the data-code popup while the shared client sends to
// a scripted loopback host, so the checks fall on the request as it arrived and on the state its
// answer left. The fixture links the photo library, the HTTP service, a recording view and a
// recording account to the client before it makes the game. Each test then points the client at
// its own host, acts, calls settle() so the exchange can finish, and reads host.seen() after that.
// The view and the account write into one shared recorder, which is where saved accounts, messages
// and the loading state are looked up.
class FormsUpload : public ShellFixture {
protected:
    FormsUpload() {
        vn::AppLinks::getInstance().photos = &photos;
        vn::ConnectMgr& c = vn::ConnectMgr::getInstance();
        c.setHttp(&http);
        c.setView(&view);
        c.setAccount(&account);
        game = &makeConnectedGame();
        code = vn::PopDataCode::of(game);
    }
    // The link lives in a single shared instance that outlasts the fixture, so it is cleared
    // before the photos member goes away.
    ~FormsUpload() override { vn::AppLinks::getInstance().photos = nullptr; }
    static std::string part(const Seen& s, const std::string& name) {
        auto it = s.parts.find(name);
        return it == s.parts.end() ? std::string("<none>") : it->second.content;
    }

    eng::PhotoLibrary photos;
    // Declared before view and account because both are built from it, and members are constructed
    // in declaration order.
    conntest::Recorder rec;
    conntest::RecordingView view{rec};
    conntest::RecordingAccount account{rec};
    vn::Game* game = nullptr;
    vn::PopDataCode* code = nullptr;
};

TEST_F(FormsUpload, NewAccountSendsTheNicknameAndThePhotoAsPng) {
    // The path picks the answer: the upload is given account C1, and whatever follows gets the
    // error E9999, after which the test expects no third request.
    conntest::ScriptedHost host([](const Seen& s, size_t) {
        if (s.path == vn::ConnectMgr::UPLOAD_URL)
            return Answer{200, conntest::envelope("new_user_db", "TRUE", R"({"custno":"C1"})")};
        return Answer{200, conntest::envelope("gameinfo", "E9999")};
    });
    vn::ConnectMgr::getInstance().setSettings({host.url(), host.url()});
    eng::Bitmap picture(400, 300, 0x3080C0FF);
    const auto file = dir.path() / "picked.png";
    const auto bytes = *eng::encodePng(picture);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    // The photo button's tap takes its picture from this file, and the test polls the library
    // before it looks for the picked photo.
    photos.settings().pickSource = file;

    vn::PopProfile* pop = game->intro()->popProfile();
    game->intro()->openProfile();
    advance(0.4);
    typeInto(*pop->nickButton(), "누파Nupa");
    tapOn(*pop->photoButton());
    photos.poll();
    ASSERT_TRUE(pop->pickedPhoto());
    tapOn(*pop->confirmButton());
    settle();

    const auto seen = host.seen();
    // At least one request is required here because seen[0] is read next; the exact count is
    // checked at the end.
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, vn::ConnectMgr::UPLOAD_URL);
    EXPECT_EQ(part(seen[0], "flag"), "new_user_db");
    EXPECT_EQ(part(seen[0], "t_nick"), "누파Nupa");
    ASSERT_NE(seen[0].parts.find("img"), seen[0].parts.end());
    EXPECT_EQ(seen[0].parts.find("img")->second.filename, "img");
    const std::string img = part(seen[0], "img");
    const auto sentPicture = eng::decodePicture(std::vector<uint8_t>(img.begin(), img.end()));
    ASSERT_TRUE(sentPicture);
    EXPECT_EQ(sentPicture->width, 60);
    EXPECT_EQ(sentPicture->height, 60);
    // PNG loses nothing, so the pixels can be compared exactly with the form's own 60 by 60
    // picture, made from the 400 by 300 file.
    EXPECT_EQ(sentPicture->pixels, pop->pickedPhoto()->pixels);
    // The new account is stored and its game info asked for.
    EXPECT_EQ(account.custno, "C1");
    EXPECT_EQ(rec.count("saveCustnoLocal"), 1u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[1].myObject.find("gameinfo"), std::string::npos);
}

TEST_F(FormsUpload, NewAccountWithoutAPhotoHasNoPicturePartAndAnErrorKeepsTheFormOpen) {
    conntest::ScriptedHost host(
        [](const Seen&, size_t) { return Answer{200, conntest::envelope("new_user_db", "E2001")}; });
    vn::ConnectMgr::getInstance().setSettings({host.url(), host.url()});
    vn::PopProfile* pop = game->intro()->popProfile();
    game->intro()->openProfile();
    advance(0.4);
    typeInto(*pop->nickButton(), "Nupa");
    tapOn(*pop->confirmButton());
    settle();
    // The second press shows that the refused form still works: the nickname is kept and goes out
    // again without being retyped.
    tapOn(*pop->confirmButton());
    settle();
    const auto seen = host.seen();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& s : seen) {
        EXPECT_EQ(part(s, "t_nick"), "Nupa");
        EXPECT_EQ(part(s, "img"), "<none>");
    }
    EXPECT_TRUE(pop->visible());
    EXPECT_FALSE(rec.loading);
}

TEST_F(FormsUpload, TheCodeGoesOutAsTypedAndARefusalShowsItsMessage) {
    conntest::ScriptedHost host(
        [](const Seen&, size_t) { return Answer{200, conntest::envelope("set_data_code", "E3001")}; });
    vn::ConnectMgr::getInstance().setSettings({host.url(), host.url()});
    code->init(vn::PopDataCode::INPUT_CODE);
    // The leading space, the inner space and the mixed case would reveal trimming or a change of
    // case on the way to the host.
    typeInto(*code->codeText(), " ab-cD e");
    tapOn(*code->okButton());
    settle();
    const auto seen = host.seen();
    ASSERT_EQ(seen.size(), 1u);
    // A body that does not parse becomes an empty object, so the comparisons below fail instead of
    // reading an empty optional.
    const eng::Json body = eng::parseJson(seen[0].myObject).value_or(eng::Json::object());
    EXPECT_EQ(eng::getText(body, "flag"), "set_data_code");
    EXPECT_EQ(eng::getText(body, "code"), " ab-cD e");
    EXPECT_EQ(rec.messages(), std::vector<std::string>{"err_data_code"});
    EXPECT_FALSE(code->visible());
}

TEST_F(FormsUpload, AnIssuedCodeOpensThePopupWithIt) {
    conntest::ScriptedHost host([](const Seen&, size_t) {
        return Answer{200, conntest::envelope("get_data_code", "TRUE", R"({"data_code":"Q7W2E9R4"})")};
    });
    vn::ConnectMgr::getInstance().setSettings({host.url(), host.url()});
    // The client is asked directly while the popup has not been opened by the test, so its mode
    // and text must come from the answer.
    vn::ConnectMgr::getInstance().getDataCode();
    settle();
    ASSERT_TRUE(code->visible());
    EXPECT_EQ(code->mode(), vn::PopDataCode::GET_CODE);
    EXPECT_EQ(code->codeText()->text(), "Q7W2E9R4");
    EXPECT_TRUE(code->okActive());
    EXPECT_FALSE(rec.loading);
}

} // namespace
} // namespace shelltest

/*
 * Runs LoadImage against real HTTP replies from a server on loopback. The fixture registers the
 * routes, starts the server and puts its client into AppLinks, through which the images load.
 * Replies take effect only while a test pumps that client, either with drain() or by waiting for
 * the slow request to arrive. The slow route stays held on the server until release(), which gives
 * tests a moment to replace or dispose an image in mid-load.
 */
#include "objects/LoadImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AppLinks.h"
#include "GameContext.h"
#include "engine/display/Sprite.h"
#include "engine/picture/PictureCodec.h"
#include "tests/engine/LoopbackServer.h"

namespace {

// Colours are packed with red in the top byte and alpha in the lowest, so 0xFF0000FF is opaque
// red. PNG is lossless, which lets the tests compare pixels exactly.
std::string png(int w, int h, uint32_t rgba) {
    const auto bytes = eng::encodePng(eng::Bitmap(w, h, rgba));
    return std::string(bytes->begin(), bytes->end());
}

// A picture server on loopback: "/wide.png" 200 x 100 red, "/blue.png" 4 x 4 blue, "/slow.png" a
// green picture held back until release(), "/missing" 404, "/text" a reply that is no picture.
class LoadImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        srv.get("/wide.png", [](const srv::HttpRequest&, srv::HttpResponse& res) {
            res.set(png(200, 100, 0xFF0000FF), "image/png");
        });
        srv.get("/blue.png", [](const srv::HttpRequest&, srv::HttpResponse& res) {
            res.set(png(4, 4, 0x0000FFFF), "image/png");
        });
        srv.get("/slow.png", [this](const srv::HttpRequest&, srv::HttpResponse& res) {
            // The flag is set before the handler blocks, so a test can tell that the request has
            // arrived while its reply is still held. It is atomic because the handler blocks on
            // another thread than the one that polls.
            slowArrived = true;
            srv.hold();
            res.set(png(4, 4, 0x00FF00FF), "image/png");
        });
        srv.get("/missing", [](const srv::HttpRequest&, srv::HttpResponse& res) { res.status = 404; });
        // The reply claims to be a PNG, so the failure has to come from decoding the body and not
        // from its type.
        srv.get("/text", [](const srv::HttpRequest&, srv::HttpResponse& res) {
            res.set("<html>not a picture</html>", "image/png");
        });
        srv.start();
        vn::AppLinks::getInstance().http = &http;
    }
    // A test that stops early can leave the slow handler blocked; releasing it here lets it finish
    // before the server is destroyed. Some tests have released it already, so a second release
    // must do no harm.
    void TearDown() override { srv.release(); }

    // Polls until nothing is in flight (bounded, so a fault fails instead of hanging).
    void drain() {
        // Running out of rounds is not reported here; the expectations after the call show it.
        for (int i = 0; i < 2000 && http.inFlight() > 0; ++i) {
            http.wait(10);
            http.poll();
        }
    }
    void waitForSlowRequest() {
        for (int i = 0; i < 2000 && !slowArrived; ++i) {
            http.wait(5);
            http.poll();
        }
        // ASSERT leaves only this helper, so the calling test runs on after a failure.
        ASSERT_TRUE(slowArrived);
    }
    static eng::Texture placeholder() { return eng::Texture::fromBitmap(eng::Bitmap(60, 60, 0x808080FF)); }

    // Members are destroyed in reverse order: the client goes before the server it talks to, and
    // the context outlives both.
    vn::GameContext ctx;
    test::LoopbackServer srv;
    eng::HttpClient http;
    std::atomic<bool> slowArrived{false};
};

TEST_F(LoadImageTest, LoadedPictureReplacesThePlaceholderSqueezedToItsSize) {
    vn::LoadImage img(placeholder());
    img.load(srv.url("/wide.png"));
    EXPECT_TRUE(img.showsPlaceholder());   // never inside the call
    drain();
    EXPECT_FALSE(img.showsPlaceholder());
    EXPECT_FALSE(img.loading());
    // The texture keeps the picture's own size while the object stays at 60 x 60, so the picture
    // is drawn at 0.3 of its width and 0.6 of its height.
    EXPECT_DOUBLE_EQ(img.texture().width(), 200);
    EXPECT_DOUBLE_EQ(img.texture().height(), 100);
    EXPECT_DOUBLE_EQ(img.width(), 60);
    EXPECT_DOUBLE_EQ(img.height(), 60);
    EXPECT_EQ(img.texture().toBitmap().get(0, 0), 0xFF0000FFu);
}

TEST_F(LoadImageTest, FailedLoadsKeepWhatIsShownAndTheNextLoadStillWorks) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/x.png";
    // Three ways to fail: an error status, a body that cannot be decoded, and a connection nobody
    // accepts.
    for (const std::string& url : {srv.url("/missing"), srv.url("/text"), refused}) {
        SCOPED_TRACE(url);
        vn::LoadImage img(placeholder());
        const eng::Texture before = img.texture();
        img.load(url);
        drain();
        EXPECT_TRUE(img.showsPlaceholder());
        EXPECT_TRUE(img.texture().sameAs(before));
        // Then a good picture, then a bad one: the last picture that arrived stays.
        img.load(srv.url("/blue.png"));
        drain();
        EXPECT_EQ(img.texture().toBitmap().get(0, 0), 0x0000FFFFu);
        img.load(url);
        drain();
        EXPECT_EQ(img.texture().toBitmap().get(0, 0), 0x0000FFFFu);
        EXPECT_DOUBLE_EQ(img.width(), 60);
    }
}

TEST_F(LoadImageTest, ASecondLoadReplacesOneUnderWay) {
    vn::LoadImage img(placeholder());
    img.load(srv.url("/slow.png"));
    waitForSlowRequest();
    img.load(srv.url("/blue.png"));
    // The slow reply is still held at this point; if the replaced request stayed in flight,
    // drain() would use up all its rounds.
    drain();
    EXPECT_EQ(img.texture().toBitmap().get(0, 0), 0x0000FFFFu);
    srv.release();
    // A fixed number of rounds, because drain() returns at once when nothing is in flight and
    // would give the late reply no chance to show up.
    for (int i = 0; i < 20; ++i) {
        http.wait(5);
        http.poll();
    }
    EXPECT_EQ(img.texture().toBitmap().get(0, 0), 0x0000FFFFu);   // the green picture never shows
}

TEST_F(LoadImageTest, APictureArrivingAfterDisposeIsDropped) {
    {
        // Disposed while its picture is on the way.
        vn::LoadImage img(placeholder());
        img.load(srv.url("/slow.png"));
        waitForSlowRequest();
        img.dispose();
        EXPECT_FALSE(img.texture().valid());
        srv.release();
        drain();
        EXPECT_FALSE(img.texture().valid());
        EXPECT_TRUE(img.showsPlaceholder());
    }
    // Destroyed with its holder while loading: the late completion finds nothing to touch.
    slowArrived = false;
    auto holder = std::make_unique<eng::Sprite>();
    auto* img = holder->addChild(std::make_unique<vn::LoadImage>(placeholder()));
    img->load(srv.url("/wide.png"));
    // No poll has run since load(), so the completion can come only in drain(), after the image
    // has been disposed and flushed. The raw pointer must not be used from here on.
    holder->dispose();
    holder.reset();
    eng::DisplayObject::flushDisposed();
    drain();
    EXPECT_EQ(http.inFlight(), 0u);
}

} // namespace

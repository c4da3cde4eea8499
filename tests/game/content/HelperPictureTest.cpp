// Helper animals' pictures: fetched from the content folder, handed to every box that waits for
// one, kept in memory for the run; a failed fetch leaves the box as it was.
#include "ContentFixture.h"

#include "objects/ItemBoxA.h"

namespace contenttest {
namespace {

class HelperPicture : public ContentFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(serverStarted) << serverError;
        makeGame();
    }
    void settle() {
        for (int i = 0; i < 300 && (http.inFlight() || vn::ResourceMgr::getInstance().pendingHelpers()); ++i) frame();
    }
};

TEST_F(HelperPicture, BoxesWaitingForOneKeyAllGetItAndTheNextAskComesFromTheCache) {
    vn::ResourceMgr& r = vn::ResourceMgr::getInstance();
    vn::ItemBoxA a, b, c;
    a.showHelper("A00053");
    b.showHelper("A00053");
    EXPECT_FALSE(r.setVuviduTexture("A0005", 3, &a));
    EXPECT_FALSE(r.setVuviduTexture("A0005", 3, &b));
    // A request already pending for the key is not looked for.
    EXPECT_EQ(r.pendingHelpers(), 2u);
    EXPECT_EQ(a.helperImage(), nullptr);
    settle();
    EXPECT_EQ(r.pendingHelpers(), 0u);
    ASSERT_NE(a.helperImage(), nullptr);
    ASSERT_NE(b.helperImage(), nullptr);
    EXPECT_EQ(a.picturesTaken(), 1);
    EXPECT_EQ(b.picturesTaken(), 1);
    EXPECT_GT(a.helperImage()->width(), 0);

    c.showHelper("A00053");
    EXPECT_TRUE(r.setVuviduTexture("A0005", 3, &c));
    EXPECT_EQ(r.pendingHelpers(), 0u);
    EXPECT_EQ(c.picturesTaken(), 1);
    EXPECT_FALSE(http.inFlight());
}

TEST_F(HelperPicture, LateOrDeadBoxesAreLeftAloneButThePictureIsCached) {
    vn::ResourceMgr& r = vn::ResourceMgr::getInstance();
    vn::ItemBoxA moved;
    moved.showHelper("A00072");
    auto gone = std::make_unique<vn::ItemBoxA>();
    gone->showHelper("A00072");
    EXPECT_FALSE(r.setVuviduTexture("A0007", 2, &moved));
    EXPECT_FALSE(r.setVuviduTexture("A0007", 2, gone.get()));
    // The box shows another animal by the time the picture comes; the other box is gone.
    moved.showHelper("A00181");
    gone.reset();
    settle();
    EXPECT_EQ(moved.helperImage(), nullptr);
    EXPECT_TRUE(r.hasHelperPicture("A00072"));
}

TEST_F(HelperPicture, FailedOrRefusedAsksCacheNothing) {
    vn::ResourceMgr& r = vn::ResourceMgr::getInstance();
    vn::ItemBoxA box;
    // No picture at that star grade on the server; a picture that is no picture.
    std::ofstream(content() / "A00194.png", std::ios::binary | std::ios::trunc) << "not a png";
    for (const auto& [code, star] : std::vector<std::pair<std::string, int>>{{"A0005", 9}, {"A0019", 4}}) {
        box.showHelper(code + std::to_string(star));
        EXPECT_FALSE(r.setVuviduTexture(code, star, &box));
        settle();
        EXPECT_EQ(r.pendingHelpers(), 0u);
        EXPECT_FALSE(r.hasHelperPicture(code + std::to_string(star)));
        EXPECT_EQ(box.helperImage(), nullptr);
    }
    // Codes that could act as paths never become a request.
    for (const std::string bad : {"../x", "A0005/..", "", "A%2e"}) {
        EXPECT_FALSE(r.setVuviduTexture(bad, 1, &box)) << bad;
        EXPECT_EQ(r.pendingHelpers(), 0u) << bad;
    }
    EXPECT_FALSE(r.setVuviduTexture("A0005", -1, &box));
    EXPECT_EQ(r.pendingHelpers(), 0u);
}

} // namespace
} // namespace contenttest

// Contest content against the real server on loopback: what a contest downloads, what it finds
// stored, and how a bad download or a bad stored copy sends the player back to the room.
#include "ContentFixture.h"

#include "gameManager/AniMgr.h"

namespace contenttest {
namespace {

// Plays whole contest starts through the screens and checks three things afterwards: which
// progress texts appeared, which archives lie in storage, and which screen the player ended on. A
// test first arranges the served folder, the stored copies and the species list, then brings the
// game to the room and calls enterContest, which runs frames until the contest is drawn or the
// player is back. That order matters, because the check for missing archives runs on the way into
// the contest. The species list comes from the manifest, so spoiling a served file leaves the
// promised size as it was.
class ContentDownload : public ContentFixture {
protected:
    // The fixture's constructor starts the server, and a fatal assertion cannot be used in a
    // constructor, so the outcome is kept in serverStarted and checked here.
    void SetUp() override {
        ASSERT_TRUE(serverStarted) << serverError;
        vn::ResourceMgr::getInstance().initData(resList());
    }
    // The count of exactly 1 ties this to the first contest drawn by a Game; a later contest on
    // the same Game needs its own checks.
    void expectContestDrawn(vn::Game& g) {
        EXPECT_EQ(g.nowScreen(), "Contest");
        EXPECT_TRUE(g.contest()->isDraw());
        EXPECT_EQ(g.contest()->drawCount(), 1);
        EXPECT_FALSE(g.cover()->visible());
        EXPECT_FALSE(vn::ResourceMgr::getInstance().visible());
    }
    // The player also set out from the room, so the screen name alone would not prove a failed
    // entry; the message type does.
    void expectBackInRoomWithMessage(vn::Game& g) {
        EXPECT_EQ(g.nowScreen(), "Game");
        EXPECT_FALSE(g.contest()->isDraw());
        EXPECT_FALSE(g.cover()->visible());
        EXPECT_FALSE(vn::ResourceMgr::getInstance().visible());
        EXPECT_TRUE(vn::PopMsg::getInstance().visible());
        EXPECT_EQ(vn::PopMsg::getInstance().type(), "network_err_intro");
    }
    // Keeps the length and replaces the content, so a size comparison passes and the fault shows
    // when the archive is read. The size has to be taken before the stream opens, since truncation
    // would make it 0.
    void corruptServed(const std::string& code) {
        const fs::path p = content() / (code + "_contest_v1");
        const auto size = fs::file_size(p);
        std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
    }
};

TEST_F(ContentDownload, FreshFolderDownloadsEachSpeciesOnceAndASecondContestNone) {
    vn::Game& g = gameInRoom();
    const std::vector<std::string> codes = {"R0030", "A0005", "A0007"};
    enterContest(g, codes);
    expectContestDrawn(g);
    // The k-th of N downloads shows k - 1 of N.
    EXPECT_EQ(progress, (std::vector<std::string>{"Resource downloading (0/3)", "Resource downloading (1/3)",
                                                  "Resource downloading (2/3)"}));
    EXPECT_EQ(vn::ResourceMgr::getInstance().downloadedNum(), 3);
    for (const auto& c : codes) {
        // The stored size is held against the list and the stored bytes against the served file,
        // so a wrong manifest entry and a damaged transfer fail separately.
        EXPECT_EQ(localSize(c), vn::ResourceMgr::getInstance().findData(c)->cf_size()) << c;
        EXPECT_EQ(storage.readBytes(localName(c)), eng::readFile(content() / (c + "_contest_v1"))) << c;
        // Every species' armature is in the contest factory.
        ASSERT_NE(vn::AniMgr::getInstance().getTempFactory(), nullptr);
        EXPECT_TRUE(vn::AniMgr::getInstance().getTempFactory()->hasArmature("A_" + c)) << c;
    }

    // enterContest sends its request from the room, so the player has to be back there before the
    // second contest.
    backToRoom(g);
    ASSERT_EQ(g.nowScreen(), "Game");
    // An unchanged write time shows that the archive was not written again, which equal bytes
    // alone would not tell.
    const auto before = fs::last_write_time(storage.pathOf(localName("A0005")).value());
    // The same species in another order, so finding the stored copies cannot depend on their
    // position.
    enterContest(g, {"R0030", "A0007", "A0005"});
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(g.contest()->drawCount(), 2);
    EXPECT_TRUE(g.contest()->isDraw());
    EXPECT_FALSE(g.cover()->visible());
    EXPECT_EQ(fs::last_write_time(storage.pathOf(localName("A0005")).value()), before);
}

TEST_F(ContentDownload, EverySpeciesStoredDrawsTheContestWithoutTheBox) {
    for (const auto& c : {"R0030", "A0005"})
        ASSERT_TRUE(storage.writeBytes(localName(c), eng::readFile(content() / (std::string(c) + "_contest_v1")).value()));
    vn::Game& g = gameInRoom();
    // With both copies stored the check answers true at once and queues nothing.
    EXPECT_TRUE(vn::ResourceMgr::getInstance().chkVuviduList({"R0030", "A0005"}));
    enterContest(g, {"R0030", "A0005"});
    EXPECT_TRUE(progress.empty());
    expectContestDrawn(g);
}

struct SizeCase {
    const char* name;
    int delta;  // bytes more (or fewer) than the listed size
    // Whether the stored copy must be replaced, and so whether a progress text is expected.
    bool fetched;
};

class StoredSize : public ContentDownload, public ::testing::WithParamInterface<SizeCase> {};

// Stores A0005 with its length changed by delta, enters a contest and looks at whether it was
// downloaded again. With delta -5000 the last 5000 bytes are cut off; with 1 a zero byte is
// appended.
TEST_P(StoredSize, OnlyACopyOfTheExactSizeIsKept) {
    const SizeCase& c = GetParam();
    auto bytes = eng::readFile(content() / "A0005_contest_v1").value();
    // A copy that is whole but for its length: a truncated or overlong download of an earlier run.
    if (c.delta < 0) bytes.resize(bytes.size() - static_cast<size_t>(-c.delta));
    else bytes.insert(bytes.end(), static_cast<size_t>(c.delta), uint8_t{0});
    ASSERT_TRUE(storage.writeBytes(localName("A0005"), bytes));
    // The other species is stored whole, so A0005 is the one possible download and the text must
    // read 0/1.
    ASSERT_TRUE(storage.writeBytes(localName("R0030"), eng::readFile(content() / "R0030_contest_v1").value()));
    vn::Game& g = gameInRoom();
    enterContest(g, {"R0030", "A0005"});
    expectContestDrawn(g);
    EXPECT_EQ(progress.empty(), !c.fetched);
    if (c.fetched) {
        EXPECT_EQ(progress, std::vector<std::string>{"Resource downloading (0/1)"});
    }
    // Holds for each case: the exact copy was left in place, and the others were replaced by the
    // served bytes.
    EXPECT_EQ(storage.readBytes(localName("A0005")), eng::readFile(content() / "A0005_contest_v1"));
}

// The lambda turns the name field into the test's suffix, so names have to stay unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Content, StoredSize,
                         ::testing::Values(SizeCase{"Exact", 0, false}, SizeCase{"OneShort", -1, true},
                                           SizeCase{"Truncated", -5000, true}, SizeCase{"OneOver", 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContentDownload, NewVersionIsFetchedUnderItsOwnNameAndTheOldCopyStays) {
    ASSERT_TRUE(storage.writeBytes(localName("A0005"), eng::readFile(content() / "A0005_contest_v1").value()));
    // A byte-for-byte copy under the new name, so the listed size still fits and the version is
    // the one thing that differs.
    fs::copy_file(content() / "A0005_contest_v1", content() / "A0005_contest_v1.5");
    nlohmann::json rows = resList();
    for (auto& r : rows)
        if (r["fcode"] == "A0005") r["cf_ver"] = 1.50;
    // Replaces the list loaded in SetUp, and has to come before the contest asks which archives
    // are missing.
    vn::ResourceMgr::getInstance().initData(rows);
    vn::Game& g = gameInRoom();
    enterContest(g, {"A0005"});
    expectContestDrawn(g);
    EXPECT_EQ(progress.size(), 1u);
    // The version is part of the file name, with 1.50 written as 1.5, so the new archive cannot
    // overwrite the old one.
    EXPECT_TRUE(storage.exists("content/A0005_contest_v1.5"));
    EXPECT_TRUE(storage.exists(localName("A0005")));
}

struct BadCase {
    const char* name;
    // Corrupt keeps the listed size with unreadable content, Missing removes the file from the
    // server, and Oversized sends more than the listed size.
    enum { Corrupt, Missing, Oversized } fault;
};

class BadServed : public ContentDownload, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadServed, ReturnsToTheRoomWithTheMessageAndStoresNothing) {
    const fs::path served = content() / "A0007_contest_v1";
    switch (GetParam().fault) {
    case BadCase::Corrupt: corruptServed("A0007"); break;
    case BadCase::Missing: fs::remove(served); break;
    // More bytes than the list promises are never taken in.
    case BadCase::Oversized: std::ofstream(served, std::ios::binary | std::ios::app) << std::string(4096, 'y'); break;
    }
    vn::Game& g = gameInRoom();
    // The bad archive is second of three, so one download is finished before the failure and one
    // is still waiting.
    enterContest(g, {"R0030", "A0007", "A0005"});
    expectBackInRoomWithMessage(g);
    EXPECT_FALSE(storage.exists(localName("A0007")));
    // The archive before the bad one is kept; the one queued after it was never asked for.
    EXPECT_TRUE(storage.exists(localName("R0030")));
    EXPECT_FALSE(storage.exists(localName("A0005")));
    // The failure has to empty the queue too, or the remaining archive would still be fetched
    // after the return to the room.
    EXPECT_TRUE(vn::ResourceMgr::getInstance().downloadList().empty());
    // OK from the room leads to the title screen, as the message says.
    ASSERT_NE(vn::PopMsg::getInstance().okButton(), nullptr);
    tapOn(*vn::PopMsg::getInstance().okButton());
    frames(150);
    EXPECT_EQ(g.nowScreen(), "Intro");
}

INSTANTIATE_TEST_SUITE_P(Content, BadServed,
                         ::testing::Values(BadCase{"Corrupt", BadCase::Corrupt}, BadCase{"Missing", BadCase::Missing},
                                           BadCase{"Oversized", BadCase::Oversized}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContentDownload, StoredCopyThatCannotBeLoadedIsRemovedAndThePlayerReturnsToTheRoom) {
    // Right size, so the check passes; the bytes are no archive.
    const auto size = fs::file_size(content() / "A0005_contest_v1");
    ASSERT_TRUE(storage.writeBytes(localName("A0005"), std::vector<uint8_t>(size, 'x')));
    ASSERT_TRUE(storage.writeBytes(localName("R0030"), eng::readFile(content() / "R0030_contest_v1").value()));
    vn::Game& g = gameInRoom();
    enterContest(g, {"R0030", "A0005"});
    expectBackInRoomWithMessage(g);
    // Loading failed before anything was drawn, so the count is still 0 and the retry below can
    // expect exactly 1.
    EXPECT_EQ(g.contest()->drawCount(), 0);
    EXPECT_FALSE(storage.exists(localName("A0005")));
    // Only the unreadable copy is dropped, so the retry has a single archive to fetch.
    EXPECT_TRUE(storage.exists(localName("R0030")));
    // The next contest fetches the removed copy and goes ahead.
    vn::PopMsg::getInstance().destroy();
    enterContest(g, {"R0030", "A0005"});
    expectContestDrawn(g);
    EXPECT_EQ(progress, std::vector<std::string>{"Resource downloading (0/1)"});
}

TEST_F(ContentDownload, ArchiveWithAnEntryAboveTheCapIsRefused) {
    // The served archive and its listed size are untouched, so these limits are the one reason
    // left to turn it away. They have to be set before the contest starts.
    vn::ResourceMgr::getInstance().setArchiveLimits({1 << 20, 1000, 64});
    vn::Game& g = gameInRoom();
    enterContest(g, {"A0005"});
    expectBackInRoomWithMessage(g);
    EXPECT_FALSE(storage.exists(localName("A0005")));
}

TEST_F(ContentDownload, ANewCheckDropsTheDownloadItReplaces) {
    vn::Game& g = gameInRoom();
    vn::ResourceMgr& r = vn::ResourceMgr::getInstance();
    // Both checks answer false because nothing is stored. No frame runs between them, so the first
    // download has had no chance to finish when the second check replaces it.
    EXPECT_FALSE(r.chkVuviduList({"A0005"}));
    EXPECT_FALSE(r.chkVuviduList({"A0007"}));
    frames(60);
    EXPECT_TRUE(storage.exists(localName("A0007")));
    EXPECT_FALSE(storage.exists(localName("A0005")));
    // No contest was requested, so the finished download must close the box and leave the player
    // in the room without a message.
    EXPECT_FALSE(r.visible());
    EXPECT_FALSE(vn::PopMsg::getInstance().visible());
    EXPECT_EQ(g.nowScreen(), "Game");
}

} // namespace
} // namespace contenttest

// The result popup after its counters and trophies have run, drawn by the software renderer, must
// match the stored picture. VN_UPDATE_GOLDEN=1 rewrites it.
#include "../shell/ShellFixture.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/SaveMgr.h"
#include "support/GoldenPicture.h"
#include "ui/PopResult.h"

namespace resulttest {
namespace {

// Builds one fully filled popup on the fixture's stage, runs it past its last timed step and
// compares the whole stage with the stored picture "result".
class ResultPicture : public shelltest::ShellFixture {};

TEST_F(ResultPicture, ResultPopupMatchesTheStoredPicture) {
    vn::Game& game = makeGame();
    vn::SaveMgr::getInstance().setCustno(std::string("77"));
    vn::SaveMgr::getInstance().setNick(std::string("Nupa"));
    vn::BoardMgr::getInstance().setSvrTime(1000000);
    auto* pop = stage.addChild(std::make_unique<vn::PopResult>(&game, [] {}));
    vn::PopResult::Data d;
    d.placeA = 3;
    d.myPlace = 1;
    d.placeB = 2;
    d.nickA = "Momo";
    d.nickB = "Kiki";
    d.score = 5230;
    d.gold = 1450;
    d.ruby = 2;
    d.points = 12;
    d.mul = 2;
    const eng::Json up = {{"custno", "11"}, {"nick", "Star"}, {"user_thumb", ""}, {"score", 9120}};
    const eng::Json me = {{"custno", "77"}, {"nick", "Nupa"}, {"user_thumb", ""}, {"score", 8700}};
    const eng::Json down = {{"custno", "22"}, {"nick", "Blue"}, {"user_thumb", ""}, {"score", 8020}};
    // The order is rank before, rank now, own points, neighbours. 52 to 40 makes a gain of 12, and
    // the popup shows 8700 from here rather than the 5230 in score.
    d.rankInfo = eng::Json::array({52, 40, 8700, eng::Json::array({up, me, down})});
    pop->init(d);
    // The buttons go live at about 3 s, so a shorter wait would picture an unfinished popup.
    advance(3.2);
    goldentest::expectStageMatchesGolden(stage, "result");
}

} // namespace
} // namespace resulttest

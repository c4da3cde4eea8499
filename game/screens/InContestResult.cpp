// The contest's teams from the entry's hand-over, its reward and report, and the result with its
// trophies and ranking refresh.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "Game.h"
#include "Main.h"
#include "common/WireVocab.h"
#include "custom/InGameConst.h"
#include "contest/ContestSprite.h"
#include "engine/core/Random.h"
#include "engine/skeleton/Armature.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "net/ConnectMgr.h"
#include "screens/InContest.h"
#include "ui/PopResult.h"

namespace vn {

namespace {

// Cuts the text at each bar and keeps empty pieces: "a||b" gives "a", "" and "b". Text without a
// bar gives one piece, so the result is never empty.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t bar = text.find('|', from);
        out.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) return out;
        from = bar + 1;
    }
}

// Accepts the text only when the whole of it is an int: "12" gives 12, while "", "12a", " 12" and
// an overflowing number give none. A leading minus is allowed.
std::optional<int> number(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Skips the first character and reads the rest as the number, so "x12" gives 12. A code of fewer
// than two characters has none.
std::optional<int> speciesNumber(const std::string& fcode) {
    return fcode.size() < 2 ? std::nullopt : number(fcode.substr(1));
}

// A species this title cannot show, or one numbered above its own, is shown as its own.
std::string shownSpecies(const std::string& fcode) {
    const auto own = speciesNumber(Main::VUVIDU_ID);
    const auto n = speciesNumber(fcode);
    if (!n || !own || *n > *own || !ResourceMgr::getInstance().findData(fcode)) return Main::VUVIDU_ID;
    return fcode;
}

} // namespace

// Needs exactly six fields, the last five whole numbers. For example "x4|0|2|10|20|30" becomes
// level 1 after clamping, item code 2 and totals 10, 20 and 30. A wrong field count, an empty
// species or a bad number gives null; an unknown species does not, as it is replaced.
std::shared_ptr<VuviduData> InContest::rivalFromString(const std::string& text) {
    const auto f = split(text);
    if (f.size() != 6 || f[0].empty()) return nullptr;
    std::array<int, 5> v{};
    for (size_t i = 0; i < v.size(); ++i) {
        const auto n = number(f[i + 1]);
        if (!n) return nullptr;
        v[i] = *n;
    }
    const int lv = std::clamp(v[0], 1, InGameConst::VUVIDU_MAX_LEVEL);
    return std::make_shared<VuviduData>(0, shownSpecies(f[0]), 0, 0, lv, 0, 0, 0, 0, 0, 0, 0, v[1], v[2], v[3], v[4]);
}

// Parses both rival rows into locals before a member is written, so a refusal leaves the previous
// state as it was. Null entries of my team are dropped and it is cut to three first, because its
// size decides how many animals each row must hold.
bool InContest::initData(int kind, std::vector<std::shared_ptr<VuviduData>> myTeam, const eng::Json& rows, int64_t fee,
                         int avgLv, int multiplier) {
    std::erase(myTeam, nullptr);
    if (myTeam.size() > 3) myTeam.resize(3);
    // The rows hold as many animals as my team: vuvidu_b from two entrants, vuvidu_c from three.
    const char* const slots[] = {"vuvidu_a", "vuvidu_b", "vuvidu_c"};
    const size_t n = myTeam.size();
    std::array<std::vector<std::shared_ptr<VuviduData>>, 2> rivals;
    if (n == 0 || !rows.is_array() || rows.size() < 2) return false;
    for (size_t r = 0; r < 2; ++r) {
        if (!rows[r].is_object()) return false;
        for (size_t i = 0; i < n; ++i) {
            auto v = rivalFromString(eng::getText(rows[r], slots[i]));
            if (!v) return false;
            rivals[r].push_back(std::move(v));
        }
    }
    contestType = kind;
    multiplier_ = multiplier;
    fee_ = fee;
    avgLv_ = avgLv;
    myTeam_ = std::move(myTeam);
    rows_ = rows;
    nickA_ = eng::getText(rows[0], "nick");
    thumbA_ = eng::getText(rows[0], "user_thumb");
    nickB_ = eng::getText(rows[1], "nick");
    thumbB_ = eng::getText(rows[1], "user_thumb");
    // Until saveResult runs, this holds the sum of my team's star grades; saveResult then replaces
    // it with the points won.
    points_ = 0;
    for (const auto& v : myTeam_) points_ += VuviduMgr::getStarForLevel(v->lv());
    teamA_ = {rivals[0][0]};
    teamB_ = {rivals[1][0]};
    // One entrant of mine outside the tutorial: each rival team may grow by copies of its first
    // animal, A, A, B, B; two entrants: one draw each.
    const double chance = 0.1 + avgLv / 100.0;
    // Adds a copy with the computed chance: a mean level of 20 gives 0.1 + 0.2 = 0.3, and from 90
    // on it reaches 1. The string was already parsed above, so the copy cannot be null, and
    // parsing it again makes a separate object.
    const auto draw = [&](std::vector<std::shared_ptr<VuviduData>>& team, size_t row) {
        if (eng::Random::global().nextDouble() < chance) team.push_back(rivalFromString(eng::getText(rows[row], "vuvidu_a")));
    };
    // Rival teams end up with one to three animals against one entrant, two or three against two,
    // and exactly three against three. In the tutorial a single entrant meets single rivals.
    if (n == 1 && !tutoFlag()) {
        draw(teamA_, 0);
        draw(teamA_, 0);
        draw(teamB_, 1);
        draw(teamB_, 1);
    } else if (n > 1) {
        teamA_.push_back(rivals[0][1]);
        teamB_.push_back(rivals[1][1]);
    }
    if (n == 2) {
        draw(teamA_, 0);
        draw(teamB_, 1);
    } else if (n == 3) {
        teamA_.push_back(rivals[0][2]);
        teamB_.push_back(rivals[1][2]);
    }
    std::vector<std::string> codes;
    // A code is added only when it is not yet in the list, so a species shared by several teams is
    // loaded once.
    for (const auto* team : {&myTeam_, &teamA_, &teamB_})
        for (const auto& v : *team)
            if (std::find(codes.begin(), codes.end(), v->fcode()) == codes.end()) codes.push_back(v->fcode());
    codes_ = std::move(codes);
    powerUsed_ = 0;
    placeA_ = myPlace_ = placeB_ = 0;
    score_ = gold_ = ruby_ = goldWon_ = 0;
    resultInfo_ = eng::Json();
    return true;
}

int64_t InContest::feeReward(int64_t fee, int myPlace) { return wire::rule::contestFeeReward(fee, myPlace); }

int64_t InContest::placePoints(int64_t stars, int myPlace) { return wire::rule::contestPoints(stars, myPlace); }

void InContest::setResultData(int placeA, int myPlace, int placeB, int64_t score, int64_t gold, int64_t ruby) {
    placeA_ = placeA;
    myPlace_ = myPlace;
    placeB_ = placeB;
    score_ = score;
    gold_ = gold;
    ruby_ = ruby;
}

// Fetches the game's result first, since the place and the gold it sets feed the reward. Outside
// the tutorial the popup waits for the reply to saveResult.
void InContest::onFinishDone() {
    if (finish_) finish_->setVisible(false);
    if (game_sprite_) game_sprite_->getResultData();
    if (tutoFlag()) {
        // The tutorial credits its gold itself and reports only its end.
        goldWon_ = feeReward(fee_, myPlace_) + gold_;
        DataMgr::getInstance().incUserGold(goldWon_);
        points_ = 0;
        ConnectMgr::getInstance().endTutorial(DataMgr::getInstance().getPowerup());
        // The tutorial opens the popup at once with a score of 1 and no ranking, and its gold is
        // not multiplied.
        openResult(1, eng::Json::array());
        return;
    }
    saveResult();
}

// Works out the reward and sends it. It may run only once per initData, because it reads points_
// as the star sum and overwrites it with the points. With a fee reward of 100, 20 gold collected
// and a multiplier of 2, it reports (100 + 20) x 2 = 240 gold.
void InContest::saveResult() {
    const int64_t reward = feeReward(fee_, myPlace_);
    points_ = placePoints(points_, myPlace_);
    goldWon_ = (reward + gold_) * multiplier_;
    reporting_ = true;
    ConnectMgr::getInstance().endContest(contestType, score_, goldWon_, ruby_, powerUsed_, points_);
}

// The reply ends the report begun in saveResult, and the score kept since then goes to the popup.
void InContest::showContestResult(const eng::Json& rankInfo) {
    reporting_ = false;
    openResult(score_, rankInfo);
}

void InContest::openResult(int64_t score, const eng::Json& rankInfo) {
    ++resultCount_;
    resultInfo_ = rankInfo;
    // A reply can come after disposeTemporarily has removed the popup; it is then counted and
    // kept, but nothing opens.
    if (!result_) return;
    PopResult::Data d;
    d.kind = contestType;
    d.placeA = placeA_;
    d.nickA = nickA_;
    d.thumbA = thumbA_;
    d.myPlace = myPlace_;
    d.placeB = placeB_;
    d.nickB = nickB_;
    d.thumbB = thumbB_;
    d.score = score;
    d.gold = goldWon_;
    d.ruby = ruby_;
    d.points = points_;
    // The popup receives an array in either case; a reply of another type becomes an empty one,
    // while resultInfo_ keeps it unchanged.
    d.rankInfo = rankInfo.is_array() ? rankInfo : eng::Json::array();
    d.mul = multiplier_;
    // The result popup counts this contest's trophies and clears the kind's rankings.
    result_->init(d);
}

} // namespace vn

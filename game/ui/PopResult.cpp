/*
 * Shows the outcome of a contest: three player cards, the score and rewards counting up, the
 * neighbours in the ranking and the trophies won. drawScreen builds the widgets once, and init
 * fills them and schedules the later steps as delayed calls kept in calls_. The buttons start to
 * work after BUTTON_DELAY, and closing then goes through hide, which runs endContest_. Because the
 * delayed steps hold plain pointers to child objects, those calls are cancelled before the
 * children are removed or the popup is filled again.
 */
#include "ui/PopResult.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/TrophyMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/LoadImage.h"
#include "objects/NumObj.h"
#include "util/UloUtil.h"

namespace vn {

namespace {

// Stage points; the popup scales around the stage centre.
constexpr double kFrameX = 5, kFrameY = 50;
constexpr double kCardY = 128, kMiddleSlotX = 170;
constexpr double kScoreY = 334, kGoldY = 394;
constexpr double kTrophyX = 255, kTrophyY = 452;
constexpr double kRowY = 508, kRowStep = 52, kRowH = 48;
constexpr double kRankColX = 20, kRankColW = 130;
constexpr double kRowScoreX = 352;
constexpr double kArrowX = 428;
constexpr double kButtonY = 680;
constexpr uint32_t kNickColor = 0x5a3a1c;

// The order in which the atlases keep their language frames: 0 Korean, 1 for all languages without
// frames of their own, 2 Japanese.
int langSlot() {
    if (Main::LANG() == "ko") return 0;
    if (Main::LANG() == "ja") return 2;
    return 1;
}

std::string frame(int n) {
    std::string d = std::to_string(n);
    // Pads to the four digits of the texture names: 7 gives 0007. The min keeps the unsigned
    // subtraction from wrapping round for numbers of five digits or more.
    return std::string(4 - std::min<size_t>(4, d.size()), '0') + d;
}

std::unique_ptr<eng::TextField> nickField(double w, double h) {
    const bool ja = Main::LANG() == "ja";
    auto t = std::make_unique<eng::TextField>(w, h, "", ja ? "" : "Verdana", ja ? 16 : 18, kNickColor, ja);
    t->setHAlign(eng::HAlign::Center);
    t->setVAlign(eng::VAlign::Center);
    t->setWordWrap(false);
    t->setAutoScale(true);
    t->setTouchable(false);
    return t;
}

std::unique_ptr<NumObj> counter(int digits, NumObj::Style style, int align, double x, double y) {
    auto n = std::make_unique<NumObj>(digits, style, false, align);
    n->setPosition(x, y);
    n->setTouchable(false);
    n->init();
    return n;
}

// Customer numbers arrive as numbers or as text; equal values are the same player.
bool sameCustomer(const eng::Json& custno, const std::optional<std::string>& mine) {
    // Without a customer number of our own, no entry counts as the player.
    if (!mine) return false;
    int64_t m = 0;
    const auto [end, ec] = std::from_chars(mine->data(), mine->data() + mine->size(), m);
    const auto theirs = eng::integerOf(custno);
    // Compared as numbers only when the whole text was read as one, so the text 123 equals the
    // number 123. Something like 12a stops the parse early and is compared as text below.
    if (ec == std::errc() && end == mine->data() + mine->size() && theirs) return *theirs == m;
    return eng::toText(custno) == *mine;
}

// Steps down as digits are added, so long ranks fit the column: 999 keeps 1, 1000 gets 0.8 and
// 10000 gets 0.6.
double rankScale(int64_t rank) { return rank < 1000 ? 1 : rank < 10000 ? 0.8 : 0.6; }

} // namespace

PopResult::PopResult(Game* game, std::function<void()> endContest)
    : PopBase(game, false), endContest_(std::move(endContest)) {
    setPivot(240, 400);
    setPosition(240, 400);
    conn_url_ = ConnectMgr::getInstance().settings().gameHost + "/fileupload";
}

// The parts are children of one root and placed relative to it, so init can move a whole card to
// another slot by changing the root's x. Team 0 is the player and has a background of its own.
void PopResult::buildCard(int team, double x) {
    eng::TextureAtlas& atlas = Assets::getPopupContest();
    Card& c = cards_[static_cast<size_t>(team)];
    auto root = std::make_unique<eng::Sprite>();
    root->setPosition(x, kCardY);
    root->setTouchable(false);
    c.root = addChild(std::move(root));
    c.root->addChild(std::make_unique<eng::Image>(atlas.texture(team == 0 ? "resultPopupBgS0001" : "resultPopupBgS0000")));
    auto place = std::make_unique<eng::MovieClip>(atlas.getTextures("rankTxt"));
    place->stop();
    place->setPosition(30, 8);
    c.place = c.root->addChild(std::move(place));
    auto thumb = std::make_unique<LoadImage>(atlas.texture("tempThumbImgS0000"));
    thumb->setPosition(42, 56);
    c.thumb = c.root->addChild(std::move(thumb));
    auto nick = nickField(130, 28);
    nick->setPosition(5, 124);
    c.nick = c.root->addChild(std::move(nick));
}

void PopResult::buildRow(int i, double y) {
    eng::TextureAtlas& atlas = Assets::getPopupContest();
    Row& r = rows_[static_cast<size_t>(i)];
    // The middle row, index 1, is the player's and gets the other background; the rows above and
    // below are for the neighbours.
    addPicture(Assets::getPopupGame().texture(i == 1 ? "rankObjA0000" : "rankObjB0000"), 20, y, 440, kRowH);
    r.rank = addChild(counter(5, NumObj::RYB, NumObj::CENTER, kRankColX, y + 4));
    auto thumb = std::make_unique<LoadImage>(atlas.texture("tempThumbImgSS0000"));
    thumb->setPosition(158, y + 4);
    r.thumb = addChild(std::move(thumb));
    auto nick = nickField(150, 30);
    nick->setPosition(202, y + 9);
    r.nick = addChild(std::move(nick));
    auto score = counter(7, NumObj::RWM, NumObj::CENTER, kRowScoreX, y + 20);
    score->setScale(0.9);
    r.score = addChild(std::move(score));
}

void PopResult::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& atlas = Assets::getPopupContest();
    const int lang = langSlot();
    addBackdrop(0.7);
    addPicture(atlas.texture("resultPopup0000"), kFrameX, kFrameY);
    auto title = std::make_unique<eng::MovieClip>(atlas.getTextures("contestTitle"));
    title->stop();
    // Centres the title on the stage by its own width: a title 200 wide starts at x 140.
    title->setPosition(240 - title->width() / 2, kFrameY + 16);
    title->setTouchable(false);
    title_ = addChild(std::move(title));
    for (int team = 0; team < 3; ++team) {
        // Unmoved: team A left, the player in the middle, team B right.
        const int slot = team == 1 ? 0 : team == 0 ? 1 : 2;
        buildCard(team, kMiddleSlotX + SLOT_STEP * (slot - 1));
    }
    addPicture(atlas.texture("resultSTxt" + frame(lang)), 36, kScoreY + 6);
    scoreNum_ = addChild(counter(7, NumObj::RWB, NumObj::RIGNT, 180, kScoreY));
    plus_ = addPicture(atlas.texture("plusMark0000"), 384, kScoreY + 8);
    pointNum_ = addChild(counter(2, NumObj::RRM, NumObj::LEFT, 406, kScoreY + 6));
    reward_ = addPicture(atlas.texture("rewardMark0000"), 36, kGoldY + 6);
    goldIcon_ = addPicture(atlas.texture("rubygold0000"), 114, kGoldY + 20);
    // With the pivot in the middle, the icon grows and shrinks in place when revealLine scales it,
    // and its position names its centre rather than its corner.
    goldIcon_->setPivot(goldIcon_->width() / 2, goldIcon_->height() / 2);
    goldNum_ = addChild(counter(6, NumObj::RYB, NumObj::RIGNT, 136, kGoldY));
    rubyIcon_ = addPicture(atlas.texture("rubygold0001"), 328, kGoldY + 20);
    rubyIcon_->setPivot(rubyIcon_->width() / 2, rubyIcon_->height() / 2);
    rubyNum_ = addChild(counter(3, NumObj::RYB, NumObj::CENTER, 350, kGoldY));
    trophyBg_ = addPicture(atlas.texture("contestTrophyBg0000"), kTrophyX, kTrophyY);
    for (size_t k = 0; k < trophies_.size(); ++k) {
        eng::Image* t = addPicture(atlas.texture("contestTrophy0000"), 0, 0);
        // Centred pivot for the same reason: setTrophy shows a new trophy at double size and
        // shrinks it on the spot.
        t->setPivot(t->width() / 2, t->height() / 2);
        t->setPosition(kTrophyX + 25 + TROPHY_STEP * static_cast<double>(k), kTrophyY + trophyBg_->height() / 2);
        trophies_[k] = t;
    }
    for (int i = 0; i < 3; ++i) buildRow(i, kRowY + kRowStep * i);
    upMark_ = addPicture(atlas.texture("upMark0000"), kArrowX, kRowY + kRowStep + 2);
    upNum_ = addChild(counter(4, NumObj::RRS, NumObj::RIGNT, 412, kRowY + kRowStep + 2));
    eng::TextureAtlas& buttons = Assets::getPopupGame();
    auto ok = std::make_unique<eng::Button>(buttons.texture("confirmBtn" + frame(2 * lang)));
    ok->setPosition(20, kButtonY - 2);
    okBtn_ = addChild(std::move(ok));
    auto pic = std::make_unique<eng::Button>(buttons.texture("facebookShareBtn" + frame(lang)));
    pic->setPosition(190, kButtonY);
    picBtn_ = addChild(std::move(pic));
    auto txt = std::make_unique<eng::Button>(buttons.texture("twitterShareBtn" + frame(lang)));
    txt->setPosition(330, kButtonY);
    txtBtn_ = addChild(std::move(txt));
    for (eng::Button* b : {okBtn_, picBtn_, txtBtn_}) b->setScaleWhenDown(0.9);
    // These parts depend on the result, so they stay hidden until init finds something to show in
    // them.
    plus_->setVisible(false);
    pointNum_->setVisible(false);
    reward_->setVisible(false);
    upMark_->setVisible(false);
    upNum_->setVisible(false);
    setVisible(false);
}

void PopResult::cancelCalls() {
    for (eng::CallHandle& c : calls_) c.cancel();
    calls_.clear();
}

void PopResult::destroy() {
    if (!isDrawn()) return;
    // Listeners and delayed calls go first, since both use objects that removeChildren deletes.
    // After that all pointers are cleared, which is how wire and the getters below know that
    // nothing is drawn.
    wire(false);
    cancelCalls();
    removeChildren(true);
    cards_ = {};
    rows_ = {};
    trophies_ = {};
    title_ = nullptr;
    scoreNum_ = pointNum_ = goldNum_ = rubyNum_ = upNum_ = nullptr;
    plus_ = goldIcon_ = rubyIcon_ = reward_ = upMark_ = trophyBg_ = nullptr;
    okBtn_ = picBtn_ = txtBtn_ = nullptr;
    markDrawn(false);
}

void PopResult::countUp(NumObj* n, double delay, double seconds, int64_t to) {
    // The running value is kept as a double shared by the tween's getter and setter. The counter
    // itself holds whole numbers, so reading back from it would lose the fraction at each step.
    auto value = std::make_shared<double>(0);
    n->setNum(0);
    eng::Tweens::value(
        n, "num", seconds, [value] { return *value; },
        [value, n](double v) {
            *value = v;
            // The fraction is cut off, so 12.9 shows as 12 until the tween reaches the target. The
            // tween is tied to the counter's lifetime, as the setter holds a plain pointer to it.
            n->setNum(static_cast<int64_t>(v));
        },
        static_cast<double>(to), eng::Easing::circOut, n->lifetimeRef(), {.delay = delay});
}

void PopResult::revealLine(NumObj* n, eng::Image* icon, double at, double seconds, int64_t value,
                           std::function<void()> also) {
    n->setNum(0);
    // A reward of 0 is never revealed: init has made the number and its icon transparent, and they
    // stay so.
    if (value <= 0) return;
    // Everything happens when the delay ends: the number appears and starts counting, the icon
    // shrinks from 1.3 to 1 while fading in, and the optional extra step runs.
    calls_.push_back(eng::Tweens::delayedCall(
        at,
        [this, n, icon, seconds, value, also = std::move(also)] {
            n->setAlpha(1);
            countUp(n, 0, seconds, value);
            icon->setScale(1.3);
            eng::Tweens::to(*icon, 0.3, {.alpha = 1, .scale = 1}, eng::Easing::circOut);
            if (also) also();
        },
        lifetimeRef()));
}

void PopResult::init(const Data& d) {
    drawScreen();
    // Calls left from an earlier showing would act on the new result, and its buttons must stop
    // working until the new delay has passed.
    cancelCalls();
    wire(false);
    const eng::Json& info = d.rankInfo;
    const bool ranked = info.is_array() && !info.empty();
    // The third item of the rank data, when present, replaces the local score. With 120, 95, 3400
    // and a list of neighbours, the score shown and shared is 3400.
    _score = ranked && info.size() > 2 ? eng::toInt(info[2]) : d.score;

    // Transparent until revealLine brings them in, so a reward from an earlier showing does not
    // stay visible.
    for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(goldNum_), static_cast<eng::DisplayObject*>(goldIcon_),
                                  static_cast<eng::DisplayObject*>(rubyNum_), static_cast<eng::DisplayObject*>(rubyIcon_)})
        o->setAlpha(0);

    // Cards: place label, nickname, picture.
    const int lang = langSlot();
    const SaveMgr& save = SaveMgr::getInstance();
    // In the order of the cards: the player, team A, team B. Clamping keeps the frame and slot
    // computed from a place valid, so a place of 0 is treated as 1.
    const std::array<int, 3> places{std::clamp(d.myPlace, 1, 3), std::clamp(d.placeA, 1, 3), std::clamp(d.placeB, 1, 3)};
    const std::array<std::string, 3> nicks{save.getNick().value_or(""), d.nickA, d.nickB};
    const std::array<std::string, 3> thumbs{DataMgr::getInstance().getUserThumb(), d.thumbA, d.thumbB};
    for (size_t t = 0; t < 3; ++t) {
        Card& c = cards_[t];
        // Three place frames per language: second place in Japanese is 2 - 1 + 3 * 2 = frame 7.
        c.place->setCurrentFrame(places[t] - 1 + 3 * lang);
        c.nick->setText(nicks[t]);
        if (!thumbs[t].empty()) c.thumb->load(conn_url_ + thumbs[t]);
        // Place 1 takes the left slot, 3 the right one.
        c.root->setX(kMiddleSlotX + SLOT_STEP * (places[t] - 2));
    }

    countUp(scoreNum_, 0.4, 1.0, _score);
    const bool pointsShown = d.points > 0;
    plus_->setVisible(pointsShown);
    pointNum_->setVisible(pointsShown);
    pointNum_->setNum(0);
    // Runs with the same delay and length as the score, so both numbers finish together.
    if (pointsShown) countUp(pointNum_, 0.4, 1.0, d.points);

    // The extra step runs 1.4 seconds later, so it sees the _mul that is set further down in init,
    // not the value from before this call.
    revealLine(goldNum_, goldIcon_, 1.4, 1.0, d.gold, [this] {
        // The doubled reward, when the multiplier is 2 at that moment.
        if (_mul != 2) return;
        reward_->setVisible(true);
        reward_->setScale(2);
        eng::Tweens::to(*reward_, 0.3, {.scale = 1});
    });
    // The ruby line starts at 2.4 seconds, just as the gold has finished counting from 1.4 for one
    // second.
    revealLine(rubyNum_, rubyIcon_, 2.4, 0.3, d.ruby, nullptr);
    // Until this call fires, okId_ is 0, so the buttons do nothing and hide does not end the
    // contest.
    calls_.push_back(eng::Tweens::delayedCall(BUTTON_DELAY, [this] { wire(true); }, lifetimeRef()));

    // Three language frames per contest kind: kind 1 in Japanese is frame 5.
    title_->setCurrentFrame(3 * std::clamp(d.kind, 0, 1) + lang);
    // Hidden before fillRows, which shows them again only for a better rank; without rank data
    // they stay hidden.
    upMark_->setVisible(false);
    upNum_->setVisible(false);
    if (ranked) fillRows(info);

    // After a first or second place the ranking lists of this contest are cleared for both types,
    // 0 and 1, the values PopRank uses for the week and all time. After a third place they are
    // kept.
    if (d.myPlace == 1 || d.myPlace == 2) {
        BoardMgr::getInstance().clearRank(d.kind, 0);
        BoardMgr::getInstance().clearRank(d.kind, 1);
    }
    // First place earns two trophies, second place one and third place none.
    setTrophy(d.myPlace == 1 ? 2 : d.myPlace == 2 ? 1 : 0);

    _mul = d.mul;
    reward_->setVisible(false);
    setScale(0.5);
    eng::Tweens::to(*this, 0.3, {.scale = 1}, eng::Easing::backOut);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
    PopBase::init();
}

void PopResult::showRow(int i, const std::string& nick, const std::string& thumb, int64_t score) {
    Row& r = rows_[static_cast<size_t>(i)];
    r.nick->setText(nick);
    r.score->setNum(score);
    // An empty path leaves the present picture alone, and placeholder turns false only when a load
    // is requested.
    if (!thumb.empty()) {
        r.thumb->load(conn_url_ + thumb);
        r.placeholder = false;
    }
}

void PopResult::fillRows(const eng::Json& info) {
    // The data is read by position: rank before, rank after, points, then the list of neighbours.
    // Missing items count as 0 or as an empty list, so short data still fills what it can.
    const int64_t nowrank = eng::toInt(info[0]);
    const int64_t afterrank = info.size() > 1 ? eng::toInt(info[1]) : 0;
    const int64_t afterpoint = info.size() > 2 ? eng::toInt(info[2]) : 0;
    const eng::Json empty = eng::Json::array();
    const eng::Json& updown = info.size() > 3 && info[3].is_array() ? info[3] : empty;

    // A smaller rank is better, so moving from 120 to 95 is a gain of 25. With an equal or worse
    // rank the arrow and number stay hidden.
    const int64_t gain = nowrank - afterrank;
    if (gain > 0) {
        upMark_->setVisible(true);
        upNum_->setVisible(true);
        upNum_->setNum(gain);
        int digits = 1;
        for (int64_t g = gain; g >= 10; g /= 10) ++digits;
        // The arrow moves left by 10 for each digit after the first: a gain of 25 has two digits
        // and puts it at 418.
        upMark_->setX(kArrowX - 10.0 * (digits - 1));
    }
    for (int i = 0; i < 3; ++i) {
        // A player ranked first has no one above: the top number is 0, never negative.
        const int64_t rank = std::max<int64_t>(0, afterrank - 1 + i);
        NumObj* n = rows_[static_cast<size_t>(i)].rank;
        n->setNum(rank);
        const double s = rankScale(rank);
        n->setScale(s);
        // Half the width lost by scaling is added on the left, so the number stays centred in its
        // 130 wide column: scale 0.8 gives 20 + 130 * 0.2 / 2 = 33.
        n->setX(kRankColX + kRankColW * (1 - s) / 2);
    }
    const auto mine = SaveMgr::getInstance().getCustno();
    // An entry that is not an object is compared as an empty value instead of being searched for a
    // customer number.
    const auto isMe = [&](size_t k) { return sameCustomer(updown[k].is_object() ? updown[k].value("custno", eng::Json()) : eng::Json(), mine); };
    const auto showNeighbour = [&](int i, size_t k) {
        const eng::Json& r = updown[k];
        showRow(i, eng::getText(r, "nick"), eng::getText(r, "user_thumb"), eng::getInt(r, "score"));
    };
    // When the first entry is the player, nobody is ranked above and the top row gets no name,
    // picture or score.
    if (!updown.empty() && !isMe(0)) showNeighbour(0, 0);
    if (updown.size() >= 2)
        showRow(1, SaveMgr::getInstance().getNick().value_or(""), DataMgr::getInstance().getUserThumb(), afterpoint);
    // With the player second, as in above, player, below, the lower neighbour is entry 2. With the
    // player first, the next one down is entry 1.
    if (updown.size() >= 3) showNeighbour(2, isMe(1) ? 2 : 1);
}

void PopResult::setTrophy(int add) {
    TrophyMgr& t = TrophyMgr::getInstance();
    // While getLeftT() is 0 or more the whole trophy row is hidden, and the method returns before
    // saving, so trophies from this contest are not added.
    if (t.getLeftT() >= 0) {
        trophyBg_->setVisible(false);
        for (eng::Image* img : trophies_) img->setVisible(false);
        return;
    }
    trophyBg_->setVisible(true);
    // Taken before the new trophies are saved, so the row first shows the old number and the new
    // ones then appear one by one.
    const int count = std::clamp(t.trophy(), 0, TrophyMgr::TROPHY_MAX - 1);
    for (int k = 0; k < 5; ++k) {
        eng::Image* img = trophies_[static_cast<size_t>(k)];
        img->setVisible(k < count);
        img->setScale(1);
    }
    if (add <= 0) return;
    t.saveTrophyData(add);
    // Limits the animation to the places in the row: with a maximum of 5, four trophies and two
    // more won, only the fifth appears.
    const int last = std::min(count + add, TrophyMgr::TROPHY_MAX);
    for (int pos = count, k = 0; pos < last; ++pos, ++k) {
        eng::Image* img = trophies_[static_cast<size_t>(pos)];
        // The first new trophy comes after 1.0 second and the second after 1.5, each starting at
        // double size. calls_ keeps the handles, so destroy or a new init can cancel them.
        calls_.push_back(eng::Tweens::delayedCall(
            1.0 + 0.5 * k,
            [img] {
                img->setVisible(true);
                img->setScale(2);
                eng::Tweens::to(*img, 0.5, {.scale = 1}, eng::Easing::backOut);
            },
            lifetimeRef()));
    }
    // Asked after saving: a count back at 0 although trophies were just added opens the trophy
    // popup. At 2.8 seconds the last trophy, which starts at 1.5 and takes 0.5, has settled.
    if (t.trophy() == 0)
        calls_.push_back(eng::Tweens::delayedCall(
            2.8,
            [this] {
                if (game_) game_->showCustomPopup("trophy", 1);
            },
            lifetimeRef()));
}

void PopResult::wire(bool on) {
    // okBtn_ stands for all three buttons, which are created and cleared together, so this does
    // nothing when they are not drawn.
    if (!okBtn_) return;
    // Removing before adding keeps a repeated wire(true) from doubling a press.
    if (okId_) okBtn_->removeEventListener(eng::events::Triggered, okId_);
    if (picId_) picBtn_->removeEventListener(eng::events::Triggered, picId_);
    if (txtId_) txtBtn_->removeEventListener(eng::events::Triggered, txtId_);
    okId_ = picId_ = txtId_ = 0;
    if (!on) return;
    okId_ = okBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) { pressOk(); });
    picId_ = picBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) { pressPicShare(); });
    txtId_ = txtBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) { pressTextShare(); });
}

void PopResult::pressOk() {
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    hide();
}

void PopResult::hide(bool) {
    // Must be read before wire(false), which sets okId_ to 0. A second call then finds no
    // listener, so endContest_ runs at most once for each showing, and not at all before the
    // buttons work. The popup is not made invisible here; what follows is left to endContest_.
    const bool live = okId_ != 0;
    wire(false);
    if (live && endContest_) endContest_();
}

// Builds the text from its arguments alone. Korean and Japanese have their own wording, and any
// other language code gets the English one.
std::string PopResult::shareText(const std::string& lang, const std::string& nick, int64_t score,
                                 const std::string& portalHost) {
    const char* first = " has recorded ";
    const char* second = " points in the animal contest!! ";
    if (lang == "ko") {
        first = " 님이 동물대회에서 ";
        second = " 점을 기록했습니다!! ";
    } else if (lang == "ja") {
        first = " 様が動物大会で ";
        second = " 点を記録しました!! ";
    }
    return nick + first + std::to_string(score) + second + portalHost + "/main.php?brand=nu";
}

void PopResult::pressPicShare() {
    SaveMgr& save = SaveMgr::getInstance();
    // While the tutorial runs, both share buttons are silent and do nothing.
    if (save.tutorialRuns()) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    // Uses _score, the final value, so sharing while the counter is still running does not send a
    // number from halfway.
    const std::string text =
        shareText(Main::LANG(), save.getNick().value_or(""), _score, ConnectMgr::getInstance().settings().portalHost);
    // Without a captured picture nothing is sent, not even the text.
    if (auto picture = UloUtil::StageCapture(0, 0, 480, 800)) save.shareImage(*picture, text);
}

void PopResult::pressTextShare() {
    SaveMgr& save = SaveMgr::getInstance();
    if (save.tutorialRuns()) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    save.shareTxt(shareText(Main::LANG(), save.getNick().value_or(""), _score, ConnectMgr::getInstance().settings().portalHost));
}

double PopResult::cardX(int team) const {
    // at throws for a team outside the array, while a valid team whose card is not drawn gives 0.
    const Card& c = cards_.at(static_cast<size_t>(team));
    return c.root ? c.root->x() : 0;
}

int PopResult::cardPlaceFrame(int team) const {
    const Card& c = cards_.at(static_cast<size_t>(team));
    // Returns -1 when the card is not drawn, since 0 is a real frame: first place in Korean.
    return c.place ? c.place->currentFrame() : -1;
}

std::string PopResult::cardNick(int team) const {
    const Card& c = cards_.at(static_cast<size_t>(team));
    return c.nick ? c.nick->text() : "";
}

PopResult::RowView PopResult::row(int i) const {
    const Row& r = rows_.at(static_cast<size_t>(i));
    // A row that is not drawn gives a default view; buildRow sets all its parts together, so
    // checking the rank counter covers the others.
    if (!r.rank) return {};
    return {r.rank->num(), r.rank->scaleX(), r.nick->text(), r.score->num(), r.placeholder};
}

bool PopResult::rankMarkShown() const { return upMark_ && upMark_->visible(); }
int64_t PopResult::rankGain() const { return upNum_ ? upNum_->num() : 0; }
double PopResult::rankArrowX() const { return upMark_ ? upMark_->x() : 0; }
bool PopResult::trophyRowShown() const { return trophyBg_ && trophyBg_->visible(); }

std::array<bool, 5> PopResult::trophiesShown() const {
    std::array<bool, 5> out{};
    // A trophy counts as shown once its delayed call has made it visible, so the answer changes
    // while the new ones appear.
    for (size_t k = 0; k < 5; ++k) out[k] = trophies_[k] && trophies_[k]->visible();
    return out;
}

int PopResult::titleFrame() const { return title_ ? title_->currentFrame() : -1; }

} // namespace vn

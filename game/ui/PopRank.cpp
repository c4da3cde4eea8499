/*
 * Shows the contest ranking and switches it between two contest kinds and two ranking types. Each
 * change of tab goes through reload, which fills the rows at once from BoardMgr's cached list or
 * else clears them and asks ConnectMgr for the data. Both cached and delivered lists enter through
 * setRankData, which fills the player's own row and a fixed pool of list rows. drawScreen must
 * have run before rows can be shown; hiding keeps the widgets for the next opening, while destroy
 * gives them up.
 */
#include "ui/PopRank.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/DataMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopLayout.h"
#include "ui/PopRankObj.h"
#include "util/UloUtil.h"

namespace vn {

using namespace poplayout;

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kKindY = 210, kTabY = 270, kMineY = 336, kListX = 30, kListY = 404, kListW = 450, kListH = 188;
constexpr double kButtonsY = 656;

} // namespace

PopRank::PopRank(Game* game) : PopBase(game, true) {}

PopRank::~PopRank() = default;

void PopRank::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();
    eng::TextureAtlas& shop = Assets::getPopupShop();
    const int slot = langSlot();
    const std::string lang = Assets::langFrame();
    addBackdrop(0.7);
    addPicture(game2.texture("popBgB0000"), 6, 110, 468, 600);
    centred(addPicture(game2.texture("titleBg0000"), 0, 0), 240, 124);
    centred(addPicture(game2.texture("rankTitleTxt" + lang), 0, 0), 240, 122);
    closeBtn_ = centred(addChild(button(Assets::getPopupCommon().texture("xBtn0000"))), 446, 128);

    addPicture(game2.texture("wBoxS0000"), 20, kKindY - 50, 440, 100);
    for (int i = 0; i < 3; ++i) {
        // Each contest has three frames in a row, one per language slot: contest 1 in slot 2 uses
        // frame 3 * 1 + 2 = 5.
        auto b = button(shop.texture("contestThumb" + frame(3 * i + slot)), false);
        b->setScale(0.8);
        // The three thumbnails are centred at x 96, 240 and 384, and each check mark sits 38 to
        // the right of its thumbnail and 28 above it.
        kinds_[static_cast<size_t>(i)] = centred(addChild(std::move(b)), 240 + 144 * (i - 1), kKindY);
        auto mark = std::make_unique<eng::Image>(shop.texture("chkMark0000"));
        mark->setScale(1.2);
        mark->setTouchable(false);
        marks_[static_cast<size_t>(i)] = centred(addChild(std::move(mark)), 240 + 144 * (i - 1) + 38, kKindY - 28);
    }
    // Each language slot has two frames, selected and then unselected, so slot 2 uses 4 and 5. The
    // tabs are drawn as if the week were selected; setTypeLooks sets the real state on opening.
    week_ = addChild(button(game1.texture("weekRank" + frame(2 * slot)), false));
    week_->setPosition(30, kTabY);
    total_ = addChild(button(game1.texture("pointRank" + frame(2 * slot + 1)), false));
    total_->setPosition(156, kTabY);
    helpBtn_ = addChild(button(game1.texture("qBtn0000")));
    helpBtn_->setPosition(290, kTabY + 1);
    clockBg_ = addPicture(game1.texture("rankTimeBg0000"), 342, kTabY);
    auto clock = std::make_unique<eng::TextField>(110, 46, "", "Verdana", 16, 0xFDCA2B, true);
    clock->setHAlign(eng::HAlign::Center);
    clock->setVAlign(eng::VAlign::Center);
    clock->setAutoScale(true);
    clock->setPosition(347, kTabY);
    clock->setTouchable(false);
    clock_ = addChild(std::move(clock));

    addPicture(game2.texture("wBoxM0000"), 16, kMineY - 10, 448, 270);
    auto mine = std::make_unique<PopRankObj>(0);
    mine->setPosition(kListX, kMineY);
    myRow_ = addChild(std::move(mine));
    auto list = std::make_unique<ScrollSprite>();
    list->setPosition(kListX, kListY);
    list_ = addChild(std::move(list));
    rowObjs_.clear();
    rows_.clear();
    // All rows are created here and reused for every list, so changing tabs creates no display
    // objects. The same pointers go into rowObjs_, for filling, and into rows_, which the scroll
    // list works with.
    for (int i = 0; i < MAX_RANK; ++i) {
        auto* row = list_->adopt(std::make_unique<PopRankObj>(1));
        row->setY(0);
        rowObjs_.push_back(row);
        rows_.push_back(row);
    }
    list_->initData(&rows_, eng::Rect{0, 0, kListW, kListH}, ScrollSprite::COL, 0, true, eng::Rect{0, 0, kListW, kListH});

    const std::string ok = slot == 0 ? "0000" : slot == 2 ? "0004" : "0002";
    okBtn_ = centred(addChild(button(game1.texture("confirmBtn" + ok))), 100, kButtonsY);
    picShare_ = centred(addChild(button(game1.texture("facebookShareBtn" + lang))), 250, kButtonsY);
    textShare_ = centred(addChild(button(game1.texture("twitterShareBtn" + lang))), 390, kButtonsY);
    setVisible(false);
}

void PopRank::destroy() {
    if (!isDrawn()) return;
    // Hiding comes first, while the list and buttons that hide uses still exist.
    if (visible()) hide(false);
    listen(false);
    for (PopRankObj* r : rowObjs_) r->destroy();
    // The list was given the address of rows_, so its data is released before that vector is
    // emptied and the row objects are deleted with the children.
    if (list_) list_->disposeData();
    rowObjs_.clear();
    rows_.clear();
    removeChildren(true);
    list_ = nullptr;
    myRow_ = nullptr;
    kinds_ = {};
    marks_ = {};
    week_ = total_ = helpBtn_ = okBtn_ = closeBtn_ = picShare_ = textShare_ = nullptr;
    clockBg_ = nullptr;
    clock_ = nullptr;
    shownRows_.clear();
    // kind_ and type_ are not reset, so a rebuilt popup opens on the tab chosen last.
    shownKind_ = -1;
    markDrawn(false);
}

void PopRank::init() {
    drawScreen();
    // Read before the base class opens the popup. Calling init on an open popup then stops below,
    // without a second load, sound or set of listeners.
    const bool wasOpen = visible();
    PopBase::init();
    if (wasOpen) return;
    // Without force this only puts the check mark in place, as the kind does not change. The
    // forced selectType after it does the loading, so opening makes one reload and not two.
    selectKind(kind_);
    selectType(type_, true);
    listen(true);
    list_->init(true);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POP_OPEN);
}

void PopRank::hide(bool reopen) {
    // Remembered before the base class hides the popup, so a second hide does not stop the list
    // again.
    const bool wasOpen = visible();
    PopBase::hide(false);
    (void)reopen;
    if (!wasOpen || !isDrawn()) return;
    list_->destroy();
    listen(false);
}

void PopRank::listen(bool on) {
    // Each listener is removed by the id recorded when it was added, which makes listen safe to
    // repeat in either state.
    for (const Listening& l : listening_) l.btn->removeEventListener(eng::events::Triggered, l.id);
    listening_.clear();
    if (!on || !isDrawn()) return;
    // Gives every button the click sound before its own action and records the listener, so that
    // listen(false) can remove it.
    const auto press = [this](eng::Button* b, std::function<void()> fn) {
        listening_.push_back({b, b->addEventListener(eng::events::Triggered, [fn](eng::Event&) {
                                  SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
                                  fn();
                              })});
    };
    press(kinds_[0], [this] { selectKind(0); });
    press(kinds_[1], [this] { selectKind(1); });
    // The third contest answers with the sound alone; selectKind accepts 0 and 1 and ignores other
    // kinds.
    press(kinds_[2], [] {});
    press(week_, [this] { selectType(TYPE_WEEK); });
    press(total_, [this] { selectType(TYPE_TOTAL); });
    press(helpBtn_, [this] {
        if (game_) game_->showCustomPopup("help", std::string("rank"));
    });
    press(okBtn_, [this] { hide(); });
    press(closeBtn_, [this] { hide(); });
    press(textShare_, [this] { SaveMgr::getInstance().shareTxt(shareText()); });
    press(picShare_, [this] {
        // Nothing is shared when the capture of the 480 by 800 stage gives no picture.
        if (auto pic = UloUtil::StageCapture(0, 0, 480, 800)) SaveMgr::getInstance().shareImage(*pic, shareText());
    });
}

// Works before the widgets exist too: the kind is stored, null marks are skipped and reload
// returns, and init applies the choice later.
void PopRank::selectKind(int kind, bool force) {
    if (kind != 0 && kind != 1) return;
    const bool changed = force || kind != kind_;
    kind_ = kind;
    for (int i = 0; i < 3; ++i)
        if (marks_[static_cast<size_t>(i)]) marks_[static_cast<size_t>(i)]->setVisible(i == kind_);
    if (changed) reload();
}

void PopRank::setTypeLooks() {
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    const int slot = langSlot();
    setLook(week_, atlas.texture("weekRank" + frame(2 * slot + (type_ == TYPE_WEEK ? 0 : 1))));
    setLook(total_, atlas.texture("pointRank" + frame(2 * slot + (type_ == TYPE_TOTAL ? 0 : 1))));
}

void PopRank::selectType(int type, bool force) {
    if (type != TYPE_WEEK && type != TYPE_TOTAL) return;
    const bool changed = force || type != type_;
    type_ = type;
    // The type is kept even when nothing is drawn; the looks, the rows and the clock follow when
    // init selects it again.
    if (!isDrawn()) return;
    setTypeLooks();
    if (changed) reload();
    const bool week = type_ == TYPE_WEEK;
    clock_->setVisible(week);
    clockBg_->setVisible(week);
    if (week) {
        // Indexed by the language slot: 0 Korean, 1 English, 2 Japanese. The remaining time is
        // read when the week is selected, and the clock is hidden for the all-time ranking.
        const char* const prefix[3] = {"남은시간", "TIME", "残り時間"};
        clock_->setText(std::string(prefix[langSlot()]) + "\n" + BoardMgr::getInstance().getRankLimitTime());
    }
}

void PopRank::reload() {
    if (!isDrawn()) return;
    BoardMgr& b = BoardMgr::getInstance();
    // A cached list is shown in this same call, with the player's place picked by kind and type.
    // Without one, the rows are emptied before the request goes out.
    if (const auto* cached = b.getRankList(kind_, type_)) {
        const int mine = kind_ == 0 ? (type_ == TYPE_WEEK ? b.getMySlamWeekRank() : b.getMySlamTotalRank())
                                    : (type_ == TYPE_WEEK ? b.getMyRunWeekRank() : b.getMyRunTotalRank());
        setRankData(kind_, *cached, mine);
        return;
    }
    // A fetch that fails leaves no rows of another tab under this one.
    clearRows();
    ConnectMgr::getInstance().getRankData(kind_, type_);
}

void PopRank::clearRows() {
    shownRows_.clear();
    shownKind_ = -1;
    shownMyRank_ = 0;
    if (myRow_) myRow_->destroy();
    for (PopRankObj* r : rowObjs_) {
        r->destroy();
        r->setY(0);
    }
    // The list is updated after all rows are hidden and moved back to the top, so it works from
    // the emptied rows.
    if (list_) list_->update(true);
}

void PopRank::setRankData(int kind, const std::vector<RankData>& list, int myRank) {
    shownKind_ = kind;
    // Copies the first 50 entries at most: 73 given leave 50 shown, 8 given leave 8. The copy is
    // kept even when the popup is not drawn.
    shownRows_.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(list.size(), MAX_RANK)));
    shownMyRank_ = myRank;
    if (!isDrawn()) return;
    BoardMgr& b = BoardMgr::getInstance();
    const int64_t points = kind == 0 ? (type_ == TYPE_WEEK ? b.getMySlamWeekPoint() : b.getMySlamTotalPoint())
                                     : (type_ == TYPE_WEEK ? b.getMyRunWeekPoint() : b.getMyRunTotalPoint());
    myRow_->init(myRank, SaveMgr::getInstance().getNick().value_or(""), DataMgr::getInstance().getUserThumb(), points);
    for (size_t i = 0; i < rowObjs_.size(); ++i) {
        PopRankObj* r = rowObjs_[i];
        if (i < shownRows_.size()) {
            const RankData& d = shownRows_[i];
            // The place comes from the position in the list, not from the data. Index 2 becomes
            // place 3 and, at 62 a row, lies at y 124; rows past the end of the list are emptied.
            r->init(static_cast<int>(i) + 1, d.nick, d.thumb, d.score);
            r->setY(PopRankObj::HEIGHT * static_cast<double>(i));
        } else {
            r->destroy();
            r->setY(0);
        }
    }
    list_->update(true);
}

std::string PopRank::shareText() const {
    const std::string nick = SaveMgr::getInstance().getNick().value_or("");
    // Uses the points in the player's own row, so the text follows the tab being shown; before the
    // row is built it says 0.
    const std::string score = std::to_string(myRow_ ? myRow_->getScore() : 0);
    std::string text;
    if (Main::LANG() == "ko") text = nick + " 님이 동물대회에서 " + score + " 점을 기록했습니다!!";
    else if (Main::LANG() == "ja") text = nick + " 様が動物大会で " + score + " 点を記録しました!!";
    else text = nick + " has recorded " + score + " points in the animal contest!!";
    return text + " " + ConnectMgr::getInstance().settings().portalHost + "/main.php?brand=nu";
}

} // namespace vn

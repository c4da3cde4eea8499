// The contest entry's panel, its opening and closing, the kind row, the two candidate lists,
// selecting, applying and cancelling entrants, the stat read-out, the trophy row and the frame.
#include "ui/PopContest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/input/TouchEvent.h"
#include "events/NavigationEvent.h"
#include "gameManager/DataMgr.h"
#include "gameManager/TrophyMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "objects/ItemBoxA.h"
#include "objects/NumObj.h"
#include "objects/NumObjFit.h"
#include "objects/TapFilter.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "ui/PopLayout.h"
#include "ui/PopMsg.h"

namespace vn {

using namespace poplayout;

namespace {
// Stage points; the host centres the popup on (240, 400).
constexpr double kPanelX = -6, kPanelY = 90, kPanelW = 492, kPanelH = 620;
// The steps separate the centres of three columns around 240: the kinds lie at 96, 240 and 384,
// the entrants' slots at 108, 240 and 372.
constexpr double kKindY = 210, kKindStep = 144;
constexpr double kSlotY = 336, kSlotStep = 132;
constexpr double kTabY = 406;
constexpr double kListX = 40, kListY = 458, kListW = 400, kListH = 100;
constexpr double kStatY = 566;
constexpr double kTrophyY = 616;
constexpr double kStartY = 676;

// A null or hidden object is never hit. The bounds are taken with a null target, so x and y must
// be given in that same space.
bool inside(const eng::DisplayObject* obj, double x, double y) {
    return obj && obj->visible() && obj->getBounds(nullptr).contains({x, y});
}

// Both tables are indexed by langSlot(): Korean, English, Japanese.
const char* const kNoOwn[3] = {"동물대회에 출전할 수 있는 동물이 없습니다. 동물을 더 성장시켜 보세요~",
                               "There is no animal that can participate in the animal contest. Discover the animals to grow more ~",
                               "動物大会に出場できる動物がいません.動物をより成長させてみてください~"};
const char* const kNoHelper[3] = {
    "동물대회에 출전할 수 있는 동물이 없습니다. 다른 동물누파앱에서 동물을 키워보세요~",
    "There is no animal that can participate in the animal contest. Let's grow animals with other Vuvidu Nupa apps",
    "動物大会に出場できる動物がいません.他の動物ヌパアプリで動物を育ててみてください~"};
} // namespace

// With Reopen::Flag, the argument of hide decides whether the popup waiting below opens again.
// contest_ is borrowed and may be null, so it is tested before use.
PopContest::PopContest(Game* game, InContest* contest)
    : PopBase(game, true, Reopen::Flag), contest_(contest) {}

PopContest::~PopContest() = default;

// The list owns the box, while listBoxes_ and rows_ hold the same pointer in the same order. No
// touch listener is attached here: listen does that for the boxes it finds, and showVuviduList for
// boxes made while the popup is open.
ItemBoxA* PopContest::makeListBox() {
    auto box = std::make_unique<ItemBoxA>(ItemBoxA::POS_LIST, [this](ItemBoxA& b) { onRelease(b); });
    box->setPosition(BOX_WIDTH / 2, kListH / 2);
    box->setVisible(false);
    ItemBoxA* raw = list_->adopt(std::move(box));
    listBoxes_.push_back(raw);
    rows_.push_back(raw);
    return raw;
}

void PopContest::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    // Each room visit draws anew whether it offers the double reward.
    double_ = eng::Random::global().nextDouble() < 0.4;
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();
    eng::TextureAtlas& shop = Assets::getPopupShop();
    const int slot = langSlot();

    // Pieces are drawn in the order they are added, so the backdrop and the panel come first and
    // the rest lies over them.
    addBackdrop(0);
    panel_ = addPicture(game2.texture("popBgB0000"), kPanelX, kPanelY, kPanelW, kPanelH);
    // addPicture makes pictures untouchable. The panel has to take touches again because a press
    // on its bare surface clears the selection.
    panel_->setTouchable(true);
    eng::Image* title = addPicture(game1.texture("contestTitleTxt" + Assets::langFrame()), 0, kPanelY + 10);
    title->setX(240 - title->width() / 2);
    backBtn_ = addChild(button(game1.texture("backBtn0000")));
    backBtn_->setPosition(kPanelX + 18, kPanelY + 10);

    addPicture(game2.texture("wBoxS0000"), 24, kKindY - 62, 432, 124);
    for (int t = 0; t < 3; ++t) {
        // These frames are grouped by kind, with the languages inside each group: kind 1 in
        // English (slot 1) is frame 4.
        auto b = button(shop.texture("contestThumb" + frame(3 * t + slot)), false);
        b->setScale(0.95);
        eng::Button* raw = centred(addChild(std::move(b)), 240 + (t - 1) * kKindStep, kKindY);
        thumbs_[static_cast<size_t>(t)] = raw;
        auto mark = std::make_unique<eng::Image>(shop.texture("chkMark0000"));
        mark->setScale(1.2);
        mark->setTouchable(false);
        mark->setVisible(false);
        eng::Image* m = centred(addChild(std::move(mark)), raw->x() + 44, kKindY - 34);
        marks_[static_cast<size_t>(t)] = m;
    }

    for (int i = 0; i < 3; ++i) {
        // Here the grouping is the other way round, by language with the three places inside:
        // place 2 in English is frame 3 * 1 + 2 = 5.
        eng::Image* f = addPicture(game1.texture("selectedItemBox" + frame(3 * slot + i)), 0, 0);
        centred(f, 240 + (i - 1) * kSlotStep, kSlotY);
        auto box = std::make_unique<ItemBoxA>(ItemBoxA::POS_SELECTED);
        box->setPosition(240 + (i - 1) * kSlotStep, kSlotY + 8);
        box->setVisible(false);
        slots_[static_cast<size_t>(i)] = addChild(std::move(box));
    }

    // Each language has two frames, the chosen look and then the other. The own tab starts chosen
    // and the helper tab does not; setTabLooks later applies the same rule.
    tabA_ = addChild(button(game1.texture("contestTabA" + frame(2 * slot)), false));
    tabA_->setPosition(30, kTabY);
    tabB_ = addChild(button(game1.texture("contestTabB" + frame(2 * slot + 1)), false));
    tabB_->setPosition(166, kTabY);
    applyBtn_ = centred(addChild(button(game1.texture("applyBtn" + Assets::langFrame()))), 392, kTabY + 26);
    applyBtn_->setVisible(false);
    // Apply and cancel share one spot. Both start hidden, and selectBox shows at most one of them.
    cancelBtn_ = centred(addChild(button(Assets::getPopupCommon().texture("cancelBtnM" + Assets::langFrame()))), 392,
                         kTabY + 26);
    cancelBtn_->setVisible(false);

    addPicture(game2.texture("wBoxS0000"), kListX - 10, kListY - 6, kListW + 20, kListH + 12);
    auto list = std::make_unique<ScrollSprite>();
    list->setPosition(kListX, kListY);
    list_ = addChild(std::move(list));
    // Old pointers are dropped before the boxes are made, and the rows are filled before initData
    // receives the address of rows_. Boxes made later are appended to that same vector.
    listBoxes_.clear();
    rows_.clear();
    for (int i = 0; i < LIST_BOXES; ++i) makeListBox();
    list_->initData(&rows_, eng::Rect{0, 0, kListW, kListH}, ScrollSprite::ROW, -1, true,
                    eng::Rect{0, 0, kListW, kListH});
    auto notice = std::make_unique<eng::TextField>(340, 60, "", "Verdana", Main::LANG() == "ja" ? 16 : 20, 0x603A37, true);
    notice->setHAlign(eng::HAlign::Center);
    notice->setVAlign(eng::VAlign::Center);
    notice->setWordWrap(true);
    notice->setAutoScale(true);
    notice->setPosition(70, kListY + 20);
    notice->setTouchable(false);
    notice->setVisible(false);
    notice_ = addChild(std::move(notice));

    const char* const statNames[3] = {"P", "E", "S"};
    for (int i = 0; i < 3; ++i) {
        auto label = std::make_unique<eng::TextField>(30, 24, statNames[i], "Verdana", 18, 0x603A37, true);
        label->setPosition(70 + 130 * i, kStatY);
        label->setTouchable(false);
        addChild(std::move(label));
        auto n = std::make_unique<NumObj>(4, NumObj::PBSS, false, NumObj::LEFT);
        n->setPosition(100 + 130 * i, kStatY);
        n->setTouchable(false);
        n->setVisible(false);
        stats_[static_cast<size_t>(i)] = addChild(std::move(n));
    }

    trophyBg_ = addPicture(game1.texture("contestTrophyBg0000"), 40, kTrophyY - 20);
    // The trophies are spaced 26 points apart from the background's left edge at 40, so their
    // centres run from 73 to 177.
    for (int i = 0; i < 5; ++i) {
        eng::Image* t = addPicture(game1.texture("contestTrophy0000"), 0, 0);
        centred(t, trophyBg_->x() + 33 + 26 * i, kTrophyY);
        trophies_[static_cast<size_t>(i)] = t;
    }
    // The countdown occupies the same place as the trophies; chkTrophyTimer shows one or the
    // other.
    auto clock = std::make_unique<eng::TextField>(150, 30, "", "Verdana", 16, 0xFFFFFF, true);
    clock->setHAlign(eng::HAlign::Center);
    clock->setVAlign(eng::VAlign::Center);
    clock->setAutoScale(true);
    clock->setPosition(50, kTrophyY - 15);
    clock->setTouchable(false);
    clock->setVisible(false);
    clockTxt_ = addChild(std::move(clock));
    trophyBtn_ = centred(addChild(button(game1.texture("contestTrophyBtn0000"), false)), 244, kTrophyY);

    startBtn_ = centred(addChild(button(game1.texture("contestStartBtn" + Assets::langFrame()))), 150, kStartY);
    auto fee = std::make_unique<NumObj>(5, NumObj::PWM, false, NumObj::CENTER);
    // In the well along the bottom of the button's face, below its caption.
    const double faceH = startBtn_->face()->height(), wellY = faceH * 0.6, wellH = faceH * 0.4 - 8;
    // The number becomes a child of the button, so the position is in the button's own
    // coordinates. For a face 60 high the well starts at 36 and is 16 high, which puts the middle
    // at 44.
    centreNumObj(*fee, startBtn_->face()->width() / 2, wellY + wellH / 2);
    fee->setTouchable(false);
    feeNum_ = startBtn_->addChild(std::move(fee));
    auto icon = std::make_unique<eng::MovieClip>(game1.getTextures("startVideoIcon"), 1);
    // Twice the pivot serves as the button's width, which holds as long as the pivot is at its
    // middle. The power badge below relies on the same thing.
    icon->setPosition(startBtn_->pivotX() * 2 - 26, -8);
    icon->setTouchable(false);
    videoIcon_ = startBtn_->addChild(std::move(icon));

    powerBtn_ = centred(addChild(button(game1.texture("contestPowerBtn" + Assets::langFrame()))), 350, kStartY);
    auto pIcon = std::make_unique<eng::Image>(game1.texture("contestPowerIcon0000"));
    pIcon->setPosition(-6, -8);
    pIcon->setTouchable(false);
    powerIcon_ = powerBtn_->addChild(std::move(pIcon));
    auto badge = std::make_unique<eng::Image>(game1.texture("contestPowerNumBg0000"));
    badge->setPosition(powerBtn_->pivotX() * 2 - 24, -8);
    badge->setTouchable(false);
    powerBadge_ = powerBtn_->addChild(std::move(badge));
    auto pNum = std::make_unique<NumObj>(2, NumObj::PWW, false, NumObj::CENTER);
    centreNumObj(*pNum, powerBadge_->x() + powerBadge_->width() / 2, powerBadge_->y() + powerBadge_->height() / 2);
    pNum->setTouchable(false);
    powerNum_ = powerBtn_->addChild(std::move(pNum));
    // Drawing leaves the popup hidden. init reads visible() right after drawScreen and would
    // otherwise take a first opening for a repeated one.
    setVisible(false);
}

void PopContest::destroy() {
    if (!isDrawn()) return;
    // hide has to run while the pieces exist and isDrawn is still true, because it stops the list,
    // the timers and the video icon through their pointers.
    if (visible()) hide(false);
    listen(false);
    own_.clear();
    helpers_.clear();
    entrants_.clear();
    selected_ = nullptr;
    // The list lets go of its rows before rows_ is cleared and before removeChildren takes the
    // list itself away.
    if (list_) list_->disposeData();
    listBoxes_.clear();
    rows_.clear();
    removeChildren(true);
    list_ = nullptr;
    panel_ = nullptr;
    // The tree owned all of these, so each pointer is reset; the null tests in selectBox,
    // updatePowerup and showDescTxt depend on it.
    backBtn_ = tabA_ = tabB_ = applyBtn_ = cancelBtn_ = startBtn_ = powerBtn_ = trophyBtn_ = nullptr;
    thumbs_ = {};
    marks_ = {};
    slots_ = {};
    stats_ = {};
    trophies_ = {};
    notice_ = nullptr;
    trophyBg_ = nullptr;
    clockTxt_ = nullptr;
    feeNum_ = nullptr;
    videoIcon_ = nullptr;
    powerIcon_ = powerBadge_ = nullptr;
    powerNum_ = nullptr;
    markDrawn(false);
}

// Higher levels come first, and equal levels are ordered by descending fcode: (5, "b"), (7, "a"),
// (5, "c") becomes (7, "a"), (5, "c"), (5, "b"). Full ties keep their order. The entries are
// dereferenced, so nulls must be removed beforehand.
void PopContest::sortList(std::vector<Vuvidu>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Vuvidu& a, const Vuvidu& b) {
        if (a->lv() != b->lv()) return a->lv() > b->lv();
        return a->fcode() > b->fcode();
    });
}

void PopContest::init() {
    drawScreen();
    // This has to be read before PopBase::init makes the popup visible. A call on an open popup
    // still passes through the base, but then returns and keeps the entrants and the selection.
    const bool wasOpen = visible();
    PopBase::init();
    if (wasOpen) return;
    // Counterpart of the list_->destroy() in hide, so it runs once for each real opening.
    list_->init(true);
    // Entrants of an earlier opening are dropped, not moved back, because both candidate lists are
    // fetched anew below.
    entrants_.clear();
    for (ItemBoxA* s : slots_) s->setVisible(false);
    updateStartPrice();
    for (NumObj* n : stats_) n->setVisible(false);
    VuviduMgr& m = VuviduMgr::getInstance();
    own_ = m.getContestVuviduList();
    helpers_ = m.getHelperVuviduData();
    std::erase(own_, nullptr);
    std::erase(helpers_, nullptr);
    sortList(own_);
    sortList(helpers_);
    tab_ = TAB_OWN;
    // The tutorial always starts on kind 0; otherwise the kind chosen last is kept.
    const bool tutorial = game_ && game_->room() && game_->room()->tutoFlag;
    selectContest(tutorial ? 0 : kind_);
    updatePowerup();
    selectBox(nullptr);
    showVuviduList(false);
    showSelectedVuvidu();
    showDescTxt();
    // The popup is already visible here, so showVuviduList may have attached listeners to extra
    // boxes. listen(true) first removes the recorded ones and then covers every box, so none ends
    // up with two.
    listen(true);
    if (!tutorial) chkVideoAd();
    ang_ = 0;
    // This needs the popup to be visible, as it schedules its next run only then.
    chkTrophyTimer();
    // The clip advances through the juggler, so playing it is not enough; hide stops it and takes
    // it out again.
    if (auto* clip = dynamic_cast<eng::MovieClip*>(videoIcon_)) {
        clip->play();
        eng::Juggler::main().add(*clip);
    }
}

void PopContest::hide(bool reopen) {
    // Read before the base hides the popup. Hiding a closed popup still goes through PopBase::hide
    // but skips the teardown, which belongs to one opening.
    const bool wasOpen = visible();
    PopBase::hide(reopen);
    if (!wasOpen || !isDrawn()) return;
    list_->destroy();
    listen(false);
    videoCall_.cancel();
    trophyCall_.cancel();
    if (auto* clip = dynamic_cast<eng::MovieClip*>(videoIcon_)) {
        clip->stop();
        eng::Juggler::main().remove(clip);
    }
}

// Every listener is recorded with its object, type and id and removed from that record first.
// listen(true) can therefore be called again without doubling handlers, and listen(false) does
// nothing when none are attached. The frame listener sits on the popup itself and has its own id.
void PopContest::listen(bool on) {
    for (const Listening& l : listening_) l.obj->removeEventListener(l.type, l.id);
    listening_.clear();
    if (frameId_) removeEventListener(eng::events::EnterFrame, frameId_);
    frameId_ = 0;
    if (!on || !isDrawn()) return;
    const auto press = [this](eng::Button* b, std::function<void()> fn) {
        listening_.push_back({b, eng::events::Triggered, b->addEventListener(eng::events::Triggered, [fn](eng::Event&) { fn(); })});
    };
    SoundMgr& sound = SoundMgr::getInstance();
    press(backBtn_, [this, &sound] {
        sound.playSound(SoundMgr::SOUND_CLICK);
        hide(true);
    });
    press(tabA_, [this, &sound] {
        sound.playSound(SoundMgr::SOUND_CLICK);
        selectTab(TAB_OWN);
    });
    press(tabB_, [this, &sound] {
        sound.playSound(SoundMgr::SOUND_CLICK);
        selectTab(TAB_HELPER);
    });
    press(startBtn_, [this] { clickStart(); });
    press(powerBtn_, [this, &sound] {
        selectBox(nullptr);
        sound.playSound(SoundMgr::SOUND_CLICK);
        if (game_) game_->showCustomPopup("contest_shop");
    });
    press(applyBtn_, [this] { applyVuvidu(); });
    press(cancelBtn_, [this] { cancelVuvidu(); });
    // Only kinds 0 and 1 can be chosen, in line with the range selectContest accepts.
    for (int t = 0; t < 2; ++t)
        press(thumbs_[static_cast<size_t>(t)], [this, t, &sound] {
            sound.playSound(SoundMgr::SOUND_CLICK);
            selectContest(t);
        });
    press(trophyBtn_, [this] {
        if (game_) game_->showCustomPopup("trophy");
    });
    const auto touch = [this](ItemBoxA* box) {
        // Each box gets a filter of its own, so the touches of one box do not mix with those of
        // another. The handler shares ownership, which keeps the filter alive as long as the
        // listener.
        auto tap = std::make_shared<TapFilter>(TapFilter::Measure::AlongX);
        listening_.push_back({box, eng::events::Touch, box->addEventListener(eng::events::Touch, [this, box, tap](eng::Event& e) {
                                  auto& t = static_cast<eng::TouchEvent&>(e);
                                  // A list box is chosen by a tap, not by a drag of the list.
                                  const bool chosen = box->pos() == ItemBoxA::POS_SELECTED
                                                          ? t.phase() == eng::TouchPhase::Began
                                                          : tap->isTap(t);
                                  if (!chosen) return;
                                  SoundMgr::getInstance().playSound(SoundMgr::SOUND_WEAK_CLICK);
                                  selectBox(box);
                              })});
    };
    for (ItemBoxA* b : listBoxes_) touch(b);
    for (ItemBoxA* b : slots_) touch(b);
    listening_.push_back({panel_, eng::events::Touch, panel_->addEventListener(eng::events::Touch, [this](eng::Event& e) {
                              if (static_cast<eng::TouchEvent&>(e).phase() == eng::TouchPhase::Began) selectBox(nullptr);
                          })});
    frameId_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) { onFrame(); });
}

void PopContest::onFrame() {
    for (ItemBoxA* b : listBoxes_)
        if (b->visible()) b->update();
    // A full swing of the trophy button takes about 31 frames (2 pi / 0.2), with the scale moving
    // between 0.9 and 1.1.
    ang_ += 0.2;
    if (trophyBtn_) trophyBtn_->setScale(1 + 0.1 * std::sin(ang_));
}

// Other values leave the current kind and its mark as they are. Before drawing the marks are null,
// and just the kind is stored.
void PopContest::selectContest(int kind) {
    if (kind != 0 && kind != 1) return;
    kind_ = kind;
    for (int t = 0; t < 3; ++t)
        if (marks_[static_cast<size_t>(t)]) marks_[static_cast<size_t>(t)]->setVisible(t == kind_);
}

void PopContest::selectTab(int tab) {
    // The boxes are reused for the other list, so the selection is cleared first; otherwise the
    // selected box would come to hold a different animal.
    selectBox(nullptr);
    tab_ = tab == TAB_HELPER ? TAB_HELPER : TAB_OWN;
    showVuviduList(true);
    showDescTxt();
}

void PopContest::setTabLooks() {
    eng::TextureAtlas& atlas = Assets::getPopupGame();
    const int slot = langSlot();
    // In English (slot 1) the own tab gives A frame 2 and B frame 3; the helper tab gives A frame
    // 3 and B frame 2.
    setLook(tabA_, atlas.texture("contestTabA" + frame(2 * slot + (tab_ == TAB_OWN ? 0 : 1))));
    setLook(tabB_, atlas.texture("contestTabB" + frame(2 * slot + (tab_ == TAB_HELPER ? 0 : 1))));
}

void PopContest::showVuviduList(bool resetScroll) {
    if (!isDrawn()) return;
    setTabLooks();
    const std::vector<Vuvidu>& shown = tab_ == TAB_OWN ? own_ : helpers_;
    // The list grows with its data: boxes beyond the ten built ones join it when needed.
    while (listBoxes_.size() < shown.size()) {
        ItemBoxA* b = makeListBox();
        // listen has already run for an open popup, so a new box needs its listener now. While
        // hidden it can wait for the next listen(true). Extra boxes stay until destroy.
        if (visible()) {
            auto tap = std::make_shared<TapFilter>(TapFilter::Measure::AlongX);
            listening_.push_back({b, eng::events::Touch, b->addEventListener(eng::events::Touch, [this, b, tap](eng::Event& e) {
                                      if (!tap->isTap(static_cast<eng::TouchEvent&>(e))) return;
                                      SoundMgr::getInstance().playSound(SoundMgr::SOUND_WEAK_CLICK);
                                      selectBox(b);
                                  })});
        }
    }
    for (size_t i = 0; i < listBoxes_.size(); ++i) {
        ItemBoxA* b = listBoxes_[i];
        if (i < shown.size()) {
            b->initVuvidu(shown[i]);
            b->setVisible(true);
            // x is the box's centre: the first lies half a width in, the third two and a half
            // widths.
            b->setX(BOX_WIDTH / 2 + BOX_WIDTH * static_cast<double>(i));
        } else {
            // Unused boxes lose their data, so selectBox cannot pick an animal that is no longer
            // listed. They move back to the first place, where they take no room beyond the shown
            // ones.
            b->initVuvidu(nullptr);
            b->setVisible(false);
            b->setX(BOX_WIDTH / 2);
        }
    }
    // A change of tab asks for the scroll to be reset, while applying, cancelling and opening do
    // not.
    list_->update(resetScroll);
}

void PopContest::showSelectedVuvidu() {
    // Slots follow the order of entrants_ without gaps: after B is cancelled from A, B, C, the
    // slots show A and C and the third is hidden.
    for (size_t i = 0; i < slots_.size(); ++i) {
        ItemBoxA* s = slots_[i];
        if (i < entrants_.size()) {
            s->initVuvidu(entrants_[i]);
            s->setVisible(true);
        } else {
            s->initVuvidu(nullptr);
            s->setVisible(false);
        }
    }
}

void PopContest::showDescTxt() {
    if (!notice_) return;
    const int slot = langSlot();
    // An empty list alone is not enough: it may be empty because its animals are already entered,
    // so the notice also requires that there are no entrants.
    const bool empty = (tab_ == TAB_OWN ? own_ : helpers_).empty() && entrants_.empty();
    notice_->setVisible(empty);
    if (empty) notice_->setText(tab_ == TAB_OWN ? kNoOwn[slot] : kNoHelper[slot]);
}

// All changes of selection pass through here, which keeps the highlight, the stats and the apply
// and cancel buttons in step. A null box, or one without data, just clears the selection.
void PopContest::selectBox(ItemBoxA* box) {
    if (selected_) selected_->selectBox(false);
    selected_ = nullptr;
    for (NumObj* n : stats_)
        if (n) {
            n->setNum(0);
            n->setVisible(false);
        }
    if (box && box->getVuviduData()) {
        selected_ = box;
        const auto t = box->getVuviduData()->getTotalStatus();
        for (size_t i = 0; i < 3; ++i) {
            // The read-out has four digits, so 12000 shows as 9999 and a negative value as 0.
            stats_[i]->setNum(std::clamp<int64_t>(t[i], 0, 9999));
            stats_[i]->setVisible(true);
        }
        box->selectBox(true);
    }
    if (!applyBtn_) return;
    const bool slot = selected_ && selected_->pos() == ItemBoxA::POS_SELECTED;
    cancelBtn_->setVisible(slot);
    // With three entrants chosen, selecting a list box shows its stats but neither button.
    applyBtn_->setVisible(selected_ && !slot && entrants_.size() < 3);
}

void PopContest::applyVuvidu() {
    if (!selected_ || selected_->pos() != ItemBoxA::POS_LIST || entrants_.size() >= 3) return;
    // An animal with time left stays in the list and stays selected; only the message appears.
    if (selected_->leftT() > 0) {
        PopMsg::getInstance().init("contest_limit_time");
        return;
    }
    // v is held separately because the refresh below puts another animal, or none, into the
    // selected box.
    const Vuvidu v = selected_->getVuviduData();
    if (!v) return;
    // The fcode and not the open tab decides which list the animal leaves; cancelVuvidu uses the
    // same test to return it to that list. Erasing keeps the remaining order, so no sorting is
    // needed.
    std::erase(v->fcode() == Main::VUVIDU_ID ? own_ : helpers_, v);
    entrants_.push_back(v);
    selectBox(nullptr);
    showVuviduList(false);
    showSelectedVuvidu();
    updateStartPrice();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_EQP);
}

void PopContest::cancelVuvidu() {
    if (!selected_ || selected_->pos() != ItemBoxA::POS_SELECTED || entrants_.empty()) return;
    const Vuvidu v = selected_->getVuviduData();
    if (!v) return;
    std::erase(entrants_, v);
    std::vector<Vuvidu>& back = v->fcode() == Main::VUVIDU_ID ? own_ : helpers_;
    back.push_back(v);
    // The returned animal was appended at the end and has to be sorted back into place. Its list
    // may be the one not shown, in which case it appears when that tab is opened.
    sortList(back);
    selectBox(nullptr);
    showVuviduList(false);
    showSelectedVuvidu();
    updateStartPrice();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_UNEQP);
}

void PopContest::chkTrophyTimer() {
    if (!isDrawn()) return;
    TrophyMgr& t = TrophyMgr::getInstance();
    leftT_ = t.getLeftT();
    // A negative time means no countdown. Zero still counts as one and shows 00:00:00 until a
    // later run finds a negative value.
    const bool paused = leftT_ >= 0;
    clockTxt_->setVisible(paused);
    trophyBg_->setVisible(!paused);
    for (int i = 0; i < 5; ++i) trophies_[static_cast<size_t>(i)]->setVisible(!paused && i < t.trophy());
    if (paused) {
        const int64_t s = leftT_;
        char hms[32];
        // 3725 seconds give 01:02:05. Hours are not wrapped into days, so 100 hours print with
        // three digits.
        std::snprintf(hms, sizeof hms, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>((s % 3600) / 60), static_cast<long long>(s % 60));
        const char* const prefix[3] = {"남은시간 ", "TIME ", "残り時間 "};
        clockTxt_->setText(std::string(prefix[langSlot()]) + hms);
    }
    // The pending call is dropped before a new one is set, so a direct call does not start a
    // second chain beside the running one. Once the popup is hidden no further call is set.
    trophyCall_.cancel();
    if (visible()) trophyCall_ = eng::Tweens::delayedCall(1, [this] { chkTrophyTimer(); }, lifetimeRef());
}

// Counts the visible pictures and not the stored trophies, so it gives 0 during a countdown and
// when nothing is drawn.
int PopContest::trophiesShown() const {
    int n = 0;
    for (const eng::Image* t : trophies_)
        if (t && t->visible()) ++n;
    return n;
}

void PopContest::updatePowerup() {
    const int n = DataMgr::getInstance().getPowerup();
    // The badge has two digits, so 120 shows as 99. The value is stored even when the popup is not
    // drawn, and the badge and its number are hidden at zero or below.
    shownPowerup_ = std::clamp(n, 0, 99);
    if (!powerBadge_) return;
    powerBadge_->setVisible(n > 0);
    powerNum_->setVisible(n > 0);
    powerNum_->setNum(shownPowerup_);
}

// Carries the tutorial through choosing, applying and starting. Each step reacts only to a point
// on its own target and then names the next step; a miss or another step name changes nothing.
void PopContest::chkHit(const std::string& step, double x, double y) {
    if (step == "tuto_13") {
        ItemBoxA* first = listBoxes_.empty() ? nullptr : listBoxes_.front();
        if (!inside(first, x, y)) return;
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_WEAK_CLICK);
        selectBox(first);
        if (game_) game_->showTutorial("tuto_13_1");
    } else if (step == "tuto_13_1") {
        if (!inside(applyBtn_, x, y)) return;
        applyVuvidu();
        if (game_) game_->showTutorial("tuto_14");
    } else if (step == "tuto_14") {
        if (!inside(startBtn_, x, y)) return;
        selectBox(nullptr);
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        // The fee is taken by adding the negative price to the gold.
        DataMgr::getInstance().incUserGold(-startPrice_, true);
        // The tutorial contest is filled with two fixed opponents built here, each carrying the
        // player's own VUVIDU_ID at the front.
        const std::string cpu1 = Main::VUVIDU_ID + "|11|2|80|80|80", cpu2 = Main::VUVIDU_ID + "|11|3|80|80|80";
        const eng::Json rows = eng::Json::array({{{"nick", "CPU1"}, {"user_thumb", ""}, {"vuvidu_a", cpu1}},
                                                 {{"nick", "CPU2"}, {"user_thumb", ""}, {"vuvidu_a", cpu2}}});
        mul_ = 1;
        // The contest receives its entrants and opponents before the event below asks for the
        // change of screen, so the data is in place when that screen comes up.
        if (contest_) contest_->initData(0, entrants_, rows, startPrice_, 11, 1);
        if (game_) game_->showTutorial("tuto_14_1");
        NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"gameToContest", true}, true);
        dispatchEvent(nav);
    }
}

} // namespace vn

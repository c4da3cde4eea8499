/*
 * Assembles the stage tree and wires the managers to it. The constructor only settles the banner
 * band's height and waits for AddedToStage; build() then creates the parts, hands them to addChild
 * and keeps plain pointers to them. Managers that need a particular screen or popup are
 * initialised after that part exists. setMain() may come before or after build(), but init() needs
 * the parts and so must come after it. The remaining methods drive the background, sound, rating
 * prompt and loading indicator through the kept pointers.
 */
#include "Game.h"

#include <algorithm>
#include <memory>

#include "AppLinks.h"
#include "Assets.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/native/NativeAlert.h"
#include "engine/picture/BitmapOps.h"
#include "engine/storage/Storage.h"
#include "extensions/ContactMgr.h"
#include "gameManager/AniMgr.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/ResourceMgr.h"
#include "gameManager/RoomMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/BgObj.h"
#include "screens/InContest.h"
#include "screens/InGame.h"
#include "screens/InZoo.h"
#include "screens/Intro.h"
#include "ui/InterLoading.h"
#include "ui/PopAttend.h"
#include "ui/PopCollect.h"
#include "ui/PopContest.h"
#include "ui/PopContestShop.h"
#include "ui/PopDataCode.h"
#include "ui/PopDrawItem.h"
#include "ui/PopEvol.h"
#include "ui/PopHelp.h"
#include "ui/PopImgNotice.h"
#include "ui/PopMsg.h"
#include "ui/PopNewGame.h"
#include "ui/PopNewInfo.h"
#include "ui/PopRank.h"
#include "ui/PopSetup.h"
#include "ui/PopShop.h"
#include "ui/PopTrophy.h"
#include "ui/PopUpgrade.h"
#include "ui/PopVuviduInfo.h"
#include "ui/TopInter.h"
#include "ui/TopMsgPop.h"
#include "ui/TutorialSp.h"

namespace vn {

namespace {
// Centre of the 480 x 800 stage on which positions in this file are based.
constexpr double kCentreX = 240, kCentreY = 400;

// Set before the popup goes on the stage, where it draws its contents.
template <class T>
std::unique_ptr<T> centred(std::unique_ptr<T> pop) {
    // With pivot and position equal, contents laid out in stage coordinates stay where they are: a
    // child at (100, 200) still shows at (100, 200). Scaling the popup then grows or shrinks it
    // around the middle of the stage.
    pop->setPivot(kCentreX, kCentreY);
    pop->setPosition(kCentreX, kCentreY);
    return pop;
}
} // namespace

Game::Game() {
    // A reference into the run settings, so the assignments below are what adMaskY() returns
    // later. It stays 0 without ads, in debug or on any other platform, and build() then makes no
    // band at all.
    int& band = RunSettings::current().adMaskY;
    band = 0;
    if (Main::adFlag() && !Main::debug()) {
        if (Main::PLATFORM() == Main::ANDROID) {
            band = ContactMgr::getInstance().getBannerBand();
        } else if (Main::PLATFORM() == Main::IOS) {
            band = 64;
        }
    }
    // Building waits for the stage. Until then the part pointers are null, which is why several
    // methods check built_ or the pointer first.
    addEventListener(eng::events::AddedToStage, [this](eng::Event&) { build(); });
}

// Nothing is freed by hand: the children were handed to addChild as unique_ptr, and the members
// are plain pointers to them.
Game::~Game() = default;

void Game::build() {
    // AddedToStage can fire again if this sprite is removed and added back; a second pass would
    // duplicate every child.
    if (built_) return;
    built_ = true;
    // An event of this type that is not a NavigationEvent is ignored. The false marks a fresh
    // request, which has to wait if a change is already running.
    addEventListener(NavigationEvent::CHANGE_SCREEN, [this](eng::Event& e) {
        auto* nav = dynamic_cast<NavigationEvent*>(&e);
        if (nav) onChangeScreen(nav->params, false);
    });
    AdMgr::getInstance().init(main_, this);

    // The order of the addChild calls is the stacking order, later ones on top. It also follows
    // the constructor arguments: inGame_ must exist before Intro and several popups take it, and
    // inContest_ before PopContest does.
    bgObj_ = addChild(std::make_unique<BgObj>());
    roomMgr_ = addChild(RoomMgr::takeInstance());
    AniMgr::getInstance().init();
    inGame_ = addChild(std::make_unique<InGame>(this));
    auto adfree = std::make_unique<eng::Sprite>();
    adfree->setPosition(55, 450);
    // Sits directly above the room and below the contest, zoo and title screens.
    adfreeBox_ = addChild(std::move(adfree));
    AdMgr::getInstance().setAdfreeBtn(adfreeBox_);
    inContest_ = addChild(std::make_unique<InContest>(this));
    inZoo_ = addChild(std::make_unique<InZoo>(this));
    intro_ = addChild(std::make_unique<Intro>(this, inGame_));
    auto back = std::make_unique<eng::Image>(Assets::getPopupCommon().texture("interBg0000"));
    back->setSize(480, 800);
    back->setVisible(false);
    // Lies above the screens and below the popups added after it. It stays hidden until
    // applyBackdrop() finds a large popup open.
    popBack_ = addChild(std::move(back));
    popVuviduInfo_ = addChild(centred(std::make_unique<PopVuviduInfo>(this, inGame_)));
    popEvol_ = addChild(centred(std::make_unique<PopEvol>(this)));
    popUpgrade_ = addChild(centred(std::make_unique<PopUpgrade>(this)));
    popCollect_ = addChild(centred(std::make_unique<PopCollect>(this)));
    popDrawItem_ = addChild(centred(std::make_unique<PopDrawItem>(this, inGame_)));
    popShop_ = addChild(centred(std::make_unique<PopShop>(this, inGame_)));
    popContest_ = addChild(centred(std::make_unique<PopContest>(this, inContest_)));
    popContestShop_ = addChild(centred(std::make_unique<PopContestShop>(this)));
    topInter_ = addChild(std::make_unique<TopInter>(this));
    tutorialSp_ = addChild(std::make_unique<TutorialSp>(this, inGame_));
    popRank_ = addChild(centred(std::make_unique<PopRank>(this)));
    popNewInfo_ = addChild(centred(std::make_unique<PopNewInfo>(this)));
    popSetup_ = addChild(centred(std::make_unique<PopSetup>(this)));
    popDataCode_ = addChild(centred(std::make_unique<PopDataCode>(this)));
    popMsg_ = addChild(PopMsg::takeInstance());
    // If the add yields null, the shared instance is used instead, so the calls below still have
    // an object to set up.
    if (!popMsg_) popMsg_ = &PopMsg::getInstance();
    popMsg_->setPosition(kCentreX, kCentreY);
    popMsg_->setGame(this, popContest_);
    popHelp_ = addChild(centred(std::make_unique<PopHelp>(this)));
    auto topMsg = std::make_unique<TopMsgPop>();
    topMsg->setX(kCentreX);
    topMsgPop_ = addChild(std::move(topMsg));
    auto notice = std::make_unique<PopImgNotice>(this, Assets::getPopupCommon().texture("xBtn0000"),
                                                 SoundMgr::SOUND_LEFT, SoundMgr::SOUND_RIGHT);
    notice->setPosition(kCentreX, kCentreY);
    popImgNotice_ = addChild(std::move(notice));
    auto dim = std::make_unique<eng::Quad>(960, 1600, 0x000000);
    // Spans x from -480 to 480 and y from -800 to 800, which includes the whole stage. Popups
    // added before it are dimmed; the new game, attendance and trophy popups and the loading cover
    // come later and stay above it.
    dim->setPosition(-480, -800);
    dim->setAlpha(0.1);
    dim->setVisible(false);
    loadingDim_ = addChild(std::move(dim));
    popNewGame_ = addChild(std::make_unique<PopNewGame>(this));
    auto attend = std::make_unique<PopAttend>();
    attend->setPosition(kCentreX, kCentreY);
    popAttend_ = addChild(std::move(attend));
    auto trophy = std::make_unique<PopTrophy>();
    trophy->setPosition(kCentreX, kCentreY);
    popTrophy_ = addChild(std::move(trophy));
    interLoading_ = addChild(std::make_unique<InterLoading>());
    auto arrow = std::make_unique<eng::Image>(Assets::getPopupCommon().texture("loadingArrow0000"));
    // The arrow turns about this point, 4 left of the picture's middle: a picture 60 wide would
    // get a pivot x of 26.
    arrow->setPivot(arrow->width() / 2 - 4, arrow->height() / 2);
    arrow->setPosition(240, 480);
    arrow->setVisible(false);
    loadingArrow_ = addChild(std::move(arrow));
    resourceMgr_ = addChild(ResourceMgr::takeInstance());
    if (resourceMgr_) resourceMgr_->setPosition(kCentreX, kCentreY);
    // These managers receive parts created above, so their init calls cannot move ahead of those
    // parts.
    ResourceMgr::getInstance().init(this, inContest_);
    BoardMgr::getInstance().init(popRank_);
    SaveMgr::getInstance().init(inGame_);
    houseAdMgr_ = addChild(HouseAdMgr::takeInstance());
    // Side masks beyond the stage's left and right edges. Both ignore touches, so they never take
    // input from what lies beneath.
    if (Main::PLATFORM() == Main::IOS) {
        if (auto bmp = Assets::getBitmap("Bgmask")) {
            auto left = std::make_unique<eng::Image>(eng::Texture::fromBitmap(*bmp));
            left->setPosition(-75, -80);
            left->setTouchable(false);
            addChild(std::move(left));
            auto right = std::make_unique<eng::Image>(eng::Texture::fromBitmap(*bmp));
            right->setPosition(555, -80);
            // The negative scale mirrors the picture, so it extends leftwards from x = 555, which
            // is 75 past the right edge just as the left mask starts 75 before the left one.
            right->setScaleX(-1);
            right->setTouchable(false);
            addChild(std::move(right));
        }
    }
    if (adMaskY() > 0) {
        // The picture is taller than either band: only the band's height of it shows, so nothing
        // of it hangs below the stage on a screen taller than the stage.
        const auto bmp = Assets::getBitmap("Bgmask_H");
        auto band = std::make_unique<eng::Image>(bmp ? eng::Texture::fromBitmap(eng::crop(*bmp, 0, 0, bmp->width, adMaskY()))
                                                     : eng::Texture::placeholder(480, adMaskY()));
        // Puts the band flush with the bottom edge: a height of 64 gives y = 736. It stays hidden
        // until onAdMask() is called.
        band->setY(800 - adMaskY());
        band->setVisible(false);
        adMask_ = addChild(std::move(band));
    }
    // Leaving the room calls destroy() on these before removing the game, popup_game and
    // popup_shop atlases, and entering it calls drawScreen() on them again. A new popup that draws
    // from those atlases belongs in this list.
    roomPopups_ = {popVuviduInfo_, popCollect_, popDrawItem_, popEvol_, popHelp_, popNewGame_, popNewInfo_,
                   popSetup_, popShop_, popUpgrade_, popRank_, popContest_, popContestShop_};
    // A main set before the build was only stored; this passes it on to the parts that now exist.
    if (main_) setMain(main_);
}

// Before the build this only stores the pointer, and build() calls it again at its end. Afterwards
// it hands the new main to the screens, the setup popup and the managers.
void Game::setMain(Main* main) {
    main_ = main;
    if (!built_) return;
    intro_->setMain(main);
    inGame_->setMain(main);
    inContest_->setMain(main);
    inZoo_->setMain(main);
    popSetup_->setMain(main);
    AdMgr::getInstance().init(main, this);
    ConnectMgr::getInstance().setGame(this, main, intro_, inGame_);
}

// Needs build() to have run, since intro_ is null before that.
void Game::init() {
    intro_->initialize();
    SoundMgr::getInstance().stopAll();
    SoundMgr::getInstance().playMusic(SoundMgr::BGM0);
}

void Game::setBg(int level) {
    // Levels above 4 share background 4: level 7 gives 4, level 2 stays 2. There is no lower limit
    // here.
    if (bgObj_) bgObj_->setBg(std::min(level, 4));
}

void Game::onAdMask() {
    // adMask_ is null when the band height is 0, and then there is nothing to show.
    if (adMask_) adMask_->setVisible(true);
}

void Game::pauseGame() { SoundMgr::getInstance().pauseSound(); }

void Game::continueGame() {
    OfferwallMgr::getInstance().chkUpRuby();
    SoundMgr::getInstance().continueSound();
}

// Asks for a rating on Android outside debug, on about one call in five, until the player agrees
// once. Declining stores nothing, so the question can come up again.
void Game::linkScorePop() {
    if (Main::PLATFORM() != Main::ANDROID || Main::debug()) return;
    // A draw of 0.15 goes on to the prompt; 0.2 or more ends here.
    if (!(eng::Random::global().nextDouble() < 0.2)) return;
    AppLinks& links = AppLinks::getInstance();
    // The marker's existence alone decides here; its contents are not read. Without storage the
    // prompt is still shown.
    if (links.storage && links.storage->exists(SCORE_BOARD_FILE)) return;
    if (!links.alerts) return;
    const bool ko = Main::LANG() == "ko";
    const eng::AlertButton yes{ko ? "네" : "YES", eng::AlertRole::Confirm};
    const eng::AlertButton no{ko ? "아니오" : "NO", eng::AlertRole::Cancel};
    // Korean puts yes first, other languages no first. The handler therefore tests the button's
    // role and not its place.
    links.alerts->show(ko ? "평가하기" : "Rate & review",
                       ko ? "게임을 재미있게 하셨으면 좋은 평가(★★★★★) 주시고 가세요~"
                          : "Did you have fun games? Rate please~ (★★★★★)",
                       ko ? std::vector<eng::AlertButton>{yes, no} : std::vector<eng::AlertButton>{no, yes},
                       [](eng::AlertRole role) {
                           // The marker is written before the market opens, and the market opens
                           // even when there is no storage to write to.
                           if (role != eng::AlertRole::Confirm) return;
                           if (eng::Storage* st = AppLinks::getInstance().storage) {
                               const uint8_t marker[] = {0x00, 0x01, '1'};
                               st->writeBytes(SCORE_BOARD_FILE, marker);
                           }
                           ConnectMgr::getInstance().linkMarket();
                       },
                       lifetimeRef());
}

void Game::showInterload() { interLoading_->init(); }

void Game::hideInterload() { interLoading_->hide(); }

// Calls are not counted: repeated calls share one listener, and a single hideMk() ends them all.
void Game::showMk() {
    loadingArrow_->setVisible(true);
    loadingDim_->setVisible(true);
    if (arrowTurn_) return;
    arrowTurn_ = addEventListener(eng::events::EnterFrame, [this](eng::Event&) {
        // The step is per frame, so the turning speed follows the frame rate.
        loadingArrow_->setRotation(loadingArrow_->rotation() - 0.2);
    });
}

void Game::hideMk() {
    loadingArrow_->setVisible(false);
    loadingDim_->setVisible(false);
    if (!arrowTurn_) return;
    removeEventListener(eng::events::EnterFrame, arrowTurn_);
    // Zero means no listener; without this reset the next showMk() would show an arrow that stands
    // still.
    arrowTurn_ = 0;
}

} // namespace vn

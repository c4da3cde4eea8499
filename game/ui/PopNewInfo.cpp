/*
 * Reveals queued records one card at a time. init() turns its argument into the queue, then either
 * shows the first card at once (an evolved animal) or plays a box through aniItem(), whose end, or
 * a skip, reaches aniCompleteHandler() and from there showItem(). OK takes the next record until
 * the queue is empty and then closes. hide() stops the animations and hands control back to the
 * game but keeps the drawn parts, which destroy() releases. Skeletons and particle systems are
 * optional: their pointers stay null when they can't be built, and the code tests them before use.
 */
#include "ui/PopNewInfo.h"

#include <algorithm>
#include <vector>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "custom/InGameConst.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/particles/GpuCheck.h"
#include "engine/skeleton/SkeletonClock.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "gameManager/AniMgr.h"
#include "gameManager/ItemData.h"
#include "gameManager/SaveMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "objects/ItemBoxB.h"
#include "objects/NumObj.h"
#include "screens/InGame.h"
#include "ui/PopDrawItem.h"
#include "util/UloUtil.h"

namespace vn {

namespace {
// Stage points (the host centres the popup on the stage, so they are its own).
constexpr double kCardX = 240, kCardY = 340;
constexpr double kRowY = 600;
// The right end of the button row: the skip button during the box, the small text share after it.
constexpr double kRowEndX = 440;

// Atlas names end in a four-digit frame number, so frame(7) gives "0007".
std::string frame(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// The pivot is moved to the middle, so cx and cy name the centre of the clip. It is paused because
// callers choose the frame to show with setCurrentFrame().
std::unique_ptr<eng::MovieClip> clipAt(std::vector<eng::Texture> frames, double cx, double cy) {
    auto mc = std::make_unique<eng::MovieClip>(std::move(frames));
    mc->pause();
    mc->setPivot(mc->width() / 2, mc->height() / 2);
    mc->setPosition(cx, cy);
    mc->setTouchable(false);
    return mc;
}

std::unique_ptr<eng::Button> buttonAt(const eng::Texture& tex, double cx, double cy) {
    auto b = std::make_unique<eng::Button>(tex);
    b->setScaleWhenDown(0.9);
    b->setPivot(b->width() / 2, b->height() / 2);
    b->setPosition(cx, cy);
    return b;
}

// The records of an opening: a list of animals or of items, under the types the callers hold.
std::deque<PopNewInfo::Record> recordsOf(const std::any& a) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
    // argument of another type ends as an empty queue. Null records are dropped here, which lets
    // showItem() dereference without a test. Only one branch runs, so a queue holds either animals
    // or items, not a mixture.
    std::deque<PopNewInfo::Record> out;
    if (const auto* v = std::any_cast<std::vector<std::shared_ptr<VuviduData>>>(&a)) {
        for (const auto& r : *v)
            if (r) out.emplace_back(r);
    } else if (const auto* i = std::any_cast<std::vector<std::shared_ptr<ItemData>>>(&a)) {
        for (const auto& r : *i)
            if (r) out.emplace_back(r);
    } else if (const auto* one = std::any_cast<std::shared_ptr<VuviduData>>(&a)) {
        if (*one) out.emplace_back(*one);
    } else if (const auto* it = std::any_cast<std::shared_ptr<ItemData>>(&a)) {
        if (*it) out.emplace_back(*it);
    }
    return out;
}

// One row of the grade table: which light to show, and the start and end colours for the two
// particle systems. The a colours go to psA_ and the b colours to psB_, which is stopped when
// bRuns is false.
struct Effect {
    bool second;            // "A_light2" instead of "A_light1"
    const char* child;      // child animation on the second light's bone "light"
    eng::ColorF aStart, aEnd;
    bool bRuns;
    eng::ColorF bStart, bEnd;
};

// By grade (items) or star (animals); a star beyond the table takes its last row.
const Effect& effectFor(int level) {
    static const Effect kEffects[] = {
        {false, "", {1, 1, 1, 1}, {1, 1, 1, 0.3}, false, {}, {}},
        {true, "c1", {0, 0.5, 1, 0.8}, {0, 0.5, 1, 0.3}, true, {0, 0.6, 1, 0}, {0, 0.6, 1, 1}},
        {true, "c2", {1, 0.5, 1, 0.8}, {1, 0.5, 1, 0.3}, true, {1, 0.2, 1, 0}, {1, 0.2, 1, 1}},
        {true, "c3", {1, 1, 0.4, 0.8}, {1, 1, 0.4, 0.3}, true, {1, 1, 0.4, 0}, {1, 1, 0.4, 1}},
    };
    // Levels 0 to 2 share row 0, then 3, 4 and 5 take rows 1, 2 and 3. A level of 7 is cut to 5
    // and gives row 3; a negative one gives row 0.
    const int l = std::clamp(level, 0, 5);
    return kEffects[l <= 2 ? 0 : l - 2];
}

// Stops the child armature on a bone at the start of an animation.
void stopChild(eng::Armature* arm, const char* bone, const std::string& anim) {
    // A missing armature, bone or child armature simply leaves nothing to stop.
    if (!arm) return;
    if (eng::Bone* b = arm->getBone(bone))
        if (eng::Armature* c = b->childArmature()) c->gotoAndStop(anim, 0);
}
} // namespace

PopNewInfo::PopNewInfo(Game* game) : PopBase(game, true) {}

// Returns null when there is no factory or it can't build the name; callers then leave their
// member null. What is built starts hidden, and showEff() or aniItem() makes it visible.
std::unique_ptr<eng::Armature> PopNewInfo::armature(const std::string& name, double x, double y, double scale) {
    eng::SkeletonFactory* f = AniMgr::getInstance().getMyFactory();
    std::unique_ptr<eng::Armature> arm = f ? f->buildArmature(name) : nullptr;
    if (!arm) return nullptr;
    arm->setPosition(x, y);
    arm->setScale(scale);
    arm->setVisible(false);
    arm->setTouchable(false);
    return arm;
}

void PopNewInfo::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    const int lang = Assets::langSlot();

    // Covers x from -240 to 720 and y from -400 to 1200, half a stage beyond the 480 by 800 stage
    // on each side.
    auto dim = std::make_unique<eng::Quad>(960, 1600, 0x000000);
    dim->setPosition(-240, -400);
    dim->setAlpha(0.7);
    dim_ = addChild(std::move(dim));

    // The children are stacked in the order they are added, so the lights go in before the ribbon
    // and the card that lie over them. The box, skip button and flash are added to the popup after
    // this layer and so lie above it.
    cardSp_ = addChild(std::make_unique<eng::Sprite>());
    cardSp_->setVisible(false);
    if (auto a = armature("A_light1", kCardX, kCardY, 2)) light1_ = cardSp_->addChild(std::move(a));
    if (auto a = armature("A_light2", kCardX, kCardY, 2)) light2_ = cardSp_->addChild(std::move(a));
    auto ribbon = std::make_unique<eng::Image>(game1.texture("ribbonBar0000"));
    ribbon->setPosition(kCardX - ribbon->width() / 2, 64);
    ribbon->setTouchable(false);
    // Measured before the ribbon is moved into the layer, since the local pointer is empty
    // afterwards. The stat background's size is kept below for the same reason.
    const double ribbonMid = 64 + ribbon->height() / 2;
    cardSp_->addChild(std::move(ribbon));
    titleMc_ = cardSp_->addChild(clipAt(game1.getTextures("evolSuccessTxt"), kCardX, ribbonMid));
    gradeMc_ = cardSp_->addChild(clipAt(game1.getTextures("gradeMark"), kCardX, 160));
    starMc_ = cardSp_->addChild(clipAt(game1.getTextures("starMarkB"), kCardX, 202));
    statMc_ = cardSp_->addChild(clipAt(game1.getTextures("statTxt"), kCardX, 464));
    auto statBg = std::make_unique<eng::Image>(game1.texture("statBg0000"));
    const double statX = kCardX - statBg->width() / 2, statY = 482;
    statBg->setPosition(statX, statY);
    statBg->setTouchable(false);
    const double statW = statBg->width(), statH = statBg->height();
    cardSp_->addChild(std::move(statBg));
    for (int i = 0; i < 3; ++i) {
        auto n = std::make_unique<NumObj>(4, NumObj::PBS, false, NumObj::LEFT);
        // Each number starts 40 points into its third of the background: a width of 300 would give
        // offsets 40, 140 and 240.
        n->setPosition(statX + statW * i / 3 + 40, statY + (statH - 21) / 2);
        n->setTouchable(false);
        nums_[static_cast<size_t>(i)] = cardSp_->addChild(std::move(n));
    }

    // Both sets share the row: OK keeps the left place, the rest fill the middle and right end.
    btn_[OK] = cardSp_->addChild(buttonAt(game1.texture("confirmBtn" + frame(2 * lang)), 98, kRowY));
    btn_[PIC_SHARE] = cardSp_->addChild(buttonAt(game1.texture("facebookShareBtn" + frame(lang)), 258, kRowY));
    btn_[TXT_SHARE] = cardSp_->addChild(buttonAt(game1.texture("twitterShareBtn" + frame(lang)), 396, kRowY));
    auto redraw = buttonAt(game1.texture("reItemBtn" + frame(lang)), 268, kRowY);
    auto icon = std::make_unique<eng::MovieClip>(game1.getTextures("drawIcon"));
    icon->pause();
    // Icon and price lie in the well at the bottom of the button's face.
    const double wellY = redraw->height() * 0.6, wellH = redraw->height() * 0.4 - 8;
    icon->setPosition(14, wellY + (wellH - icon->height()) / 2);
    icon->setTouchable(false);
    // The middle of the space between the icon's right edge and a margin of 10 at the button's
    // right. With an icon 30 wide and a button 120 wide this is (14 + 30 + 120 - 10) / 2 = 77. The
    // number field has five places, so it starts two and a half steps to the left of that point.
    const double priceMid = (14 + icon->width() + redraw->width() - 10) / 2;
    drawIcon_ = redraw->addChild(std::move(icon));
    auto price = std::make_unique<NumObj>(5, NumObj::PWS, false, NumObj::CENTER);
    price->setPosition(priceMid - 2.5 * price->step(), wellY + (wellH - price->height()) / 2);
    price->setTouchable(false);
    priceNum_ = redraw->addChild(std::move(price));
    btn_[RE_DRAW] = cardSp_->addChild(std::move(redraw));
    btn_[PIC_SHARE_S] = cardSp_->addChild(buttonAt(game1.texture("facebookShareBtnS0000"), 380, kRowY));
    btn_[TXT_SHARE_S] = cardSp_->addChild(buttonAt(game1.texture("twitterShareBtnS0000"), kRowEndX, kRowY));

    auto card = std::make_unique<ItemBoxB>(ItemBoxB::TYPE_NEW);
    card->setPosition(kCardX, kCardY);
    card_ = cardSp_->addChild(std::move(card));
    // Without hardware rendering psA_ and psB_ stay null and the card appears without sparkles.
    if (eng::hardwareRendering()) {
        eng::TextureAtlas& particles = Assets::getParticle();
        const auto make = [&](const char* config, const char* tex) -> eng::ParticleSystem* {
            const auto xml = Assets::createText(config);
            auto ps = xml ? eng::ParticleSystem::fromXml(*xml, particles.texture(tex)) : nullptr;
            if (!ps) return nullptr;
            ps->setEmitterPosition(kCardX, kCardY);
            return cardSp_->addChild(std::move(ps));
        };
        psA_ = make("ParticleConfigNewItem1", "starPS0000");
        psB_ = make("ParticleConfigNewItem2", "evolPS0000");
    }

    if (auto a = armature("A_show_01", kCardX, kCardY + 30, 1)) show1_ = addChild(std::move(a));
    if (auto a = armature("A_show_02", kCardX, kCardY + 30, 1)) show2_ = addChild(std::move(a));
    auto skip = buttonAt(game1.texture("skipBtn0000"), kRowEndX, kRowY);
    skip->setVisible(false);
    skipBtn_ = addChild(std::move(skip));
    auto flash = std::make_unique<eng::Quad>(480, 800, 0xFFFFFF);
    flash->setVisible(false);
    flash_ = addChild(std::move(flash));
    setVisible(false);
}

void PopNewInfo::destroy() {
    if (!isDrawn()) return;
    // hide() needs the lights and particle systems to take them off their clocks, so it runs
    // before the children are removed. For an open popup it also hands control on to the game.
    if (visible()) hide(false);
    listenButtons(false);
    stopBox();
    // Tweens still running on these two would otherwise go on using quads that removeChildren()
    // has disposed of.
    eng::Juggler::main().removeByTarget(dim_);
    eng::Juggler::main().removeByTarget(flash_);
    removeChildren(true);
    dim_ = flash_ = nullptr;
    cardSp_ = nullptr;
    light1_ = light2_ = show1_ = show2_ = nullptr;
    titleMc_ = gradeMc_ = starMc_ = statMc_ = drawIcon_ = nullptr;
    nums_ = {};
    btn_ = {};
    priceNum_ = nullptr;
    card_ = nullptr;
    psA_ = psB_ = nullptr;
    skipBtn_ = nullptr;
    boxChannel_.reset();
    queue_.clear();
    markDrawn(false);
}

bool PopNewInfo::tutorial() const { return game_ && game_->room() && game_->room()->tutoFlag; }

void PopNewInfo::init(const std::string& kind, std::any records, bool flag) {
    drawScreen();
    kind_ = kind;
    // The argument is kept as it was given; cards are served from queue_, so stepping through them
    // leaves records_ unchanged.
    records_ = std::move(records);
    flag_ = flag;
    queue_ = recordsOf(records_);
    if (queue_.empty()) {
        // Nothing to show: close at once, so whatever waits for the reveal to close goes on.
        PopBase::init();
        hide();
        return;
    }
    PopBase::init();   // on the popup stack (once)
    // init() can be called again while a box is still playing; its listener must go before another
    // box is started.
    stopBox();
    cardSp_->setVisible(false);
    flash_->setVisible(false);
    skipBtn_->setVisible(false);
    eng::Juggler& clock = eng::Juggler::main();
    // Particles and lights advance only while they are on these clocks. hide() takes them off
    // again.
    for (eng::ParticleSystem* ps : {psA_, psB_})
        if (ps) clock.add(*ps, ps->lifetimeRef());
    for (eng::Armature* l : {light1_, light2_})
        if (l) eng::SkeletonClock::shared().add(l);
    const int lang = Assets::langSlot();
    if (kind_ == EVOL_VUVIDU) {
        // The title has two frames per language, even for an evolution and odd for something new:
        // language slot 1 uses frames 2 and 3.
        titleMc_->setCurrentFrame(2 * lang);
        // The record is copied because pop_front() destroys the queue's element, and showItem()
        // takes its argument by reference.
        Record first = queue_.front();
        queue_.pop_front();
        showItem(first, false);
    } else {
        titleMc_->setCurrentFrame(2 * lang + 1);
        aniItem();
    }
    setVisible(true);
}

void PopNewInfo::aniItem() {
    dim_->setAlpha(0.35);
    eng::Tweens::to(*dim_, 0.2, {.alpha = 0.77});
    SoundMgr& sound = SoundMgr::getInstance();
    const bool animal = kind_ == NEW_VUVIDU;
    eng::Armature* box = animal ? show1_ : show2_;
    if (!animal) {
        // The number picks the look of the box: a ruby draw gives "b3" for box and cover and "c3"
        // for the light. Any kind other than the second gold draw and the ruby draw uses 1.
        const int n = kind_ == NEW_ITEM_GOLD2 ? 2 : kind_ == NEW_ITEM_RUBY1 ? 3 : 1;
        const std::string b = "b" + std::to_string(n), c = "c" + std::to_string(n);
        stopChild(box, "box", b);
        stopChild(box, "box_cover", b);
        stopChild(box, "light", c);
    }
    if (box) {
        // Remembered so that stopBox() knows which armature to unhook and hide.
        shownBox_ = box;
        box->setVisible(true);
        eng::SkeletonClock::shared().add(box);
        box->gotoAndPlay("a1", 1);
        boxListener_ = box->onComplete([this](eng::Armature&, const std::string& anim) {
            if (anim == "a1") aniCompleteHandler();
        });
    }
    if (animal) {
        skipBtn_->setVisible(true);
        // BTN_COUNT is no real button; clickHandler() takes it as the mark for skip.
        if (!skipId_) skipId_ = skipBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) { clickHandler(BTN_COUNT); });
        // The channel is kept only for the animal box, because only that one can be skipped and
        // needs its sound cut off.
        boxChannel_ = sound.playSound(SoundMgr::SOUND_DRAW1);
    } else {
        sound.playSound(SoundMgr::SOUND_DRAW1);
    }
    // Without the room's skeletons there is no box to wait for.
    if (!box) aniCompleteHandler();
}

// Undoes what aniItem() set up, and does nothing for parts that are not in use, so init(), hide(),
// destroy() and the end of the box can all call it.
void PopNewInfo::stopBox() {
    if (shownBox_) {
        shownBox_->removeListener(boxListener_);
        eng::SkeletonClock::shared().remove(shownBox_);
        shownBox_->setVisible(false);
    }
    shownBox_ = nullptr;
    boxListener_ = 0;
    if (skipBtn_) {
        if (skipId_) skipBtn_->removeEventListener(eng::events::Triggered, skipId_);
        skipBtn_->setVisible(false);
    }
    skipId_ = 0;
}

// Reached when the box animation ends, when it is skipped, or directly when there is no box.
void PopNewInfo::aniCompleteHandler() {
    stopBox();
    // This only forgets the channel. The sound plays on unless clickHandler() stopped it before
    // coming here.
    boxChannel_.reset();
    if (queue_.empty()) return;
    Record first = queue_.front();
    queue_.pop_front();
    showItem(first, false);
}

// next is true when OK moves on to a further card. The buttons are then already listening, and the
// item's stat caption is already right because one queue holds one kind of record.
void PopNewInfo::showItem(const Record& rec, bool next) {
    cardSp_->setVisible(true);
    const int lang = Assets::langSlot();
    if (const auto* v = std::get_if<std::shared_ptr<VuviduData>>(&rec)) {
        nowVuvidu_ = *v;
        // Just one of nowVuvidu_ and nowItem_ is set at a time. The member also keeps the record
        // alive while the card is handed a plain pointer to it.
        nowItem_.reset();
        statMc_->setCurrentFrame(2 * lang);
        const int star = VuviduMgr::getStarForLevel(nowVuvidu_->lv());
        // Stars count from 1 and frames from 0, so star 3 shows frame 2, and star 0 has no mark at
        // all. Item grades further down are used as the frame number directly.
        gradeMc_->setVisible(star > 0);
        starMc_->setVisible(star > 0);
        if (star > 0) {
            gradeMc_->setCurrentFrame(star - 1);
            starMc_->setCurrentFrame(star - 1);
        }
        card_->initVuvidu(nowVuvidu_.get());
        nums_[0]->setNum(nowVuvidu_->p_num());
        nums_[1]->setNum(nowVuvidu_->e_num());
        nums_[2]->setNum(nowVuvidu_->s_num());
        setBtn(BTN_CARD);
        showEff(star);
    } else {
        nowItem_ = std::get<std::shared_ptr<ItemData>>(rec);
        nowVuvidu_.reset();
        if (!next) statMc_->setCurrentFrame(2 * lang + 1);
        showEff(nowItem_->grade());
        gradeMc_->setVisible(true);
        starMc_->setVisible(true);
        gradeMc_->setCurrentFrame(nowItem_->grade());
        starMc_->setCurrentFrame(nowItem_->grade());
        card_->initItem(nowItem_.get());
        nums_[0]->setNum(nowItem_->p_num());
        nums_[1]->setNum(nowItem_->e_num());
        nums_[2]->setNum(nowItem_->s_num());
        // Drawing again is offered only for a single item outside the tutorial. With three items
        // the first two cards find a non-empty queue and choose BTN_CARD; the third finds it
        // empty, but next is true, so the set stays as it is.
        if (!queue_.empty() || tutorial()) setBtn(BTN_CARD);
        else if (!next) setBtn(BTN_SINGLE_DRAW);
    }
    if (!next) listenButtons(true);

    // Touches wait for the flash to fade.
    eng::Juggler::main().removeByTarget(flash_);
    flash_->setAlpha(1);
    flash_->setVisible(true);
    // circIn starts slowly: halfway through the second alpha is still about 0.87, and most of the
    // fade falls at the end.
    eng::Tweens::to(*flash_, 1.0, {.alpha = 0}, eng::Easing::circIn,
                    {.onComplete = [this] { flash_->setVisible(false); }});
}

void PopNewInfo::showEff(int level) {
    // Both are hidden first because the previous card may have used the other light.
    for (eng::Armature* l : {light1_, light2_})
        if (l) l->setVisible(false);
    const Effect& e = effectFor(level);
    // Cut to the same range as in effectFor(), so the stored level always matches the row that was
    // used.
    effLevel_ = std::clamp(level, 0, 5);
    lightChild_ = e.child;
    eng::Armature* light = e.second ? light2_ : light1_;
    if (light) {
        light->setVisible(true);
        light->gotoAndPlay("a1", 0);
        if (e.second) stopChild(light, "light", e.child);
    }
    if (psA_) {
        psA_->setStartColor(e.aStart);
        psA_->setEndColor(e.aEnd);
        psA_->start();
    }
    if (psB_) {
        if (e.bRuns) {
            psB_->setStartColor(e.bStart);
            psB_->setEndColor(e.bEnd);
            psB_->start();
        } else {
            // The second system may still be running from a better card shown just before.
            psB_->stop();
        }
    }
}

// The two sets overlap on the same row, so each call sets the visibility of all six buttons. OK
// belongs to both.
void PopNewInfo::setBtn(int set) {
    btnSet_ = set;
    const bool card = set == BTN_CARD;
    btn_[OK]->setVisible(true);
    btn_[PIC_SHARE]->setVisible(card);
    btn_[TXT_SHARE]->setVisible(card);
    btn_[RE_DRAW]->setVisible(!card);
    btn_[PIC_SHARE_S]->setVisible(!card);
    btn_[TXT_SHARE_S]->setVisible(!card);
    // What follows concerns only the icon and price on the redraw button, which the card set
    // hides.
    if (card) return;
    const bool ruby = kind_ == NEW_ITEM_RUBY1;
    drawIcon_->setCurrentFrame(ruby ? 1 : 0);
    // Kinds other than the ruby and second gold draw fall through to the first gold price.
    priceNum_->setNum(ruby ? InGameConst::DRAW_RUBY1_PRICE1
                           : kind_ == NEW_ITEM_GOLD2 ? InGameConst::DRAW_GOLD2_PRICE1 : InGameConst::DRAW_GOLD1_PRICE1);
}

void PopNewInfo::listenButtons(bool on) {
    // Repeated calls with the same value stop here, so each button has at most one listener from
    // this method and showItem() can ask again freely.
    if (on == listening_) return;
    listening_ = on;
    for (int i = 0; i < BTN_COUNT; ++i) {
        eng::Button* b = btn_[static_cast<size_t>(i)];
        ListenerId& id = btnIds_[static_cast<size_t>(i)];
        if (!b) continue;
        if (on) {
            // A copy made per turn of the loop and captured by value, so each listener keeps its
            // own button.
            const Btn which = static_cast<Btn>(i);
            id = b->addEventListener(eng::events::Triggered, [this, which](eng::Event&) { clickHandler(which); });
        } else if (id) {
            b->removeEventListener(eng::events::Triggered, id);
            id = 0;
        }
    }
}

std::string PopNewInfo::redrawKind(const std::string& kind) {
    if (kind == NEW_ITEM_GOLD1) return "gold1_1";
    if (kind == NEW_ITEM_GOLD2) return "gold2_1";
    if (kind == NEW_ITEM_RUBY1) return "ruby1_1";
    return "";
}

std::string PopNewInfo::shareText(const std::string& nick, const std::string& lang, const std::string& portalHost) {
    const std::string link = portalHost + "/main.php?brand=nu";
    if (lang == "ko") return nick + " 님이 새로운 아이템을 획득했습니다! " + link;
    if (lang == "ja") return nick + " 様が 新しいアイテムを もらいました! " + link;
    // Languages other than "ko" and "ja" get the English sentence.
    return nick + " obtained new items! " + link;
}

void PopNewInfo::clickHandler(Btn b) {
    SoundMgr& sound = SoundMgr::getInstance();
    if (b == BTN_COUNT) {   // skip
        // The sound must be stopped here, while the channel is still known; aniCompleteHandler()
        // would only forget it.
        if (boxChannel_) SoundMgr::getInstance().stopChannel(*boxChannel_);
        boxChannel_.reset();
        aniCompleteHandler();
        return;
    }
    switch (b) {
    case TXT_SHARE:
    case TXT_SHARE_S:
    case PIC_SHARE:
    case PIC_SHARE_S: {
        // During the tutorial the share buttons do nothing and stay silent, though they are
        // visible.
        if (tutorial()) return;
        sound.playSound(SoundMgr::SOUND_CLICK);
        SaveMgr& save = SaveMgr::getInstance();
        const std::string text =
            shareText(save.getNick().value_or(""), Main::LANG(), ConnectMgr::getInstance().settings().portalHost);
        // Text buttons send the sentence alone. Picture buttons add a capture of the 480 by 800
        // stage, and nothing is shared if the capture comes back empty.
        if (b == TXT_SHARE || b == TXT_SHARE_S) {
            save.shareTxt(text);
        } else if (auto shot = UloUtil::StageCapture(0, 0, 480, 800)) {
            save.shareImage(*shot, text);
        }
        return;
    }
    case RE_DRAW: {
        sound.playSound(SoundMgr::SOUND_CLICK);
        const std::string draw = redrawKind(kind_);
        // The animal kinds have no draw to repeat and give an empty string.
        if (draw.empty() || !game_) return;
        // The cast gives null if the popup under this key is missing or of another type, and the
        // click then has no further effect. The reveal itself is not closed here.
        if (auto* pop = dynamic_cast<PopDrawItem*>(game_->getCustomPopup("draw"))) pop->drawItem(draw);
        return;
    }
    case OK:
        sound.playSound(SoundMgr::SOUND_CLICK);
        // With three records the opening shows one and leaves two queued, so the first two clicks
        // bring further cards and the third closes.
        if (!queue_.empty()) {
            sound.playSound(SoundMgr::SOUND_ITEM_DRAW2);
            Record next = queue_.front();
            queue_.pop_front();
            showItem(next, true);
        } else {
            hide();
        }
        return;
    default:
        return;
    }
}

void PopNewInfo::hide(bool) {
    // Read before the base class closes the popup, so that a second hide() does not hand control
    // on to the game again.
    const bool wasOpen = visible();
    // The argument of this method is ignored; the base class is given false whatever the caller
    // asked for.
    PopBase::hide(false);
    nowVuvidu_.reset();
    nowItem_.reset();
    // Before the first drawing and after destroy() there are no parts to stop.
    if (isDrawn()) {
        for (eng::Armature* l : {light1_, light2_})
            if (l) eng::SkeletonClock::shared().remove(l);
        for (eng::ParticleSystem* ps : {psA_, psB_})
            if (ps) eng::Juggler::main().remove(ps);
        listenButtons(false);
        stopBox();
        queue_.clear();
    }
    // Handing on comes last, when the queue and listeners are already cleared, so a call that
    // opened this popup again would not have its new state wiped here.
    if (!wasOpen || !game_) return;
    if (tutorial()) game_->showTutorial("next");
    else game_->linkScorePop();
}

} // namespace vn

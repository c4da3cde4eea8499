/*
 * Turns one set of check-in values into a tree of pictures and texts. init clears what an earlier
 * opening left, stores its arguments and then lets the panel builders read them back from the
 * fields, so the fields must be set before either builder runs. Coordinates are measured from the
 * popup's centre. The display tree owns the pieces; the pointers kept here are borrowed, and
 * release sets them to null when it empties the tree. The partner's picture arrives later through
 * loader_, which release cancels.
 */
#include "ui/PopAttend.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "Main.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "manager/AdMgr.h"
#include "manager/SoundMgr.h"
#include "util/LinkOpener.h"

namespace vn {

namespace {

constexpr double kPanelW = 440, kPanelH = 460;

// Languages other than Korean and Japanese take the English stem. The slot is appended as one
// digit to a stem ending in three zeros, so "ko" with slot 3 gives "slotK0003".
std::string dayLabel(const std::string& lang, int slot) {
    const char* stem = lang == "ko" ? "slotK000" : lang == "ja" ? "slotJ000" : "slotE000";
    return stem + std::to_string(slot);
}

// (x, y) is the picture's centre, turned into a top left corner with the texture's own size. The
// parent takes ownership and the returned pointer is borrowed.
eng::Image* centredPicture(eng::Sprite& parent, const eng::Texture& tex, double x, double y) {
    auto img = std::make_unique<eng::Image>(tex);
    img->setPosition(x - img->width() / 2, y - img->height() / 2);
    img->setTouchable(false);
    return parent.addChild(std::move(img));
}

std::unique_ptr<eng::TextField> htmlField(double w, double h, int size, bool bold) {
    // Japanese takes the device font, a little smaller.
    const bool ja = Main::LANG() == "ja";
    auto t = std::make_unique<eng::TextField>(w, h, "", ja ? "" : "Verdana", ja ? size - 2 : size, 0x5a3a1c, bold);
    t->setHAlign(eng::HAlign::Center);
    t->setVAlign(eng::VAlign::Center);
    t->setAutoScale(true);
    t->setTouchable(false);
    return t;
}

} // namespace

PopAttend::PopAttend() : PopBase(nullptr, false) {}

// The remainder keeps the sign of the count in C++, so seven is added and the remainder taken
// again: 9 gives 2, and -1 gives -1, then 6.
int PopAttend::slotOf(int64_t count) { return static_cast<int>(((count % DAYS) + DAYS) % DAYS); }

// Exactly zero rubies selects the "already received" text, and event has no effect then.
std::string PopAttend::message(const std::string& lang, int64_t todayRuby, bool event) {
    const std::string n = std::to_string(todayRuby);
    if (lang == "ko") {
        if (todayRuby == 0) return "오늘은 이미 출석 루비를 받았어요~";
        return std::string(event ? "출석체크 이벤트중!" : "매일매일 출석 체크!") + "\n<font color='#ff1100'>" + n +
               "루비</font>를 드려요~";
    }
    if (lang == "ja") {
        if (todayRuby == 0) return "今日はすでに出席ルビーを受けました〜";
        if (event) return "出席チェックイベントの!\n<font color='#ff1100'>" + n + "ルビー</font>をもらえます。";
        return "出席チェック!\n毎日出席すると<font color='#ff1100'>" + n + " ルビー</font>をもらえます。";
    }
    if (todayRuby == 0) return "You've already got today's attendance ruby";
    return std::string(event ? "Check in Event!" : "Daily Check in!") + "\n You can get <font color='#ff1100'>" + n +
           " ruby</font>, if you check in everyday.";
}

// There are two wordings here, Korean and English, so Japanese gets the English one. premium is
// tested first: without it the amount is ignored, and with it an amount of zero or less means the
// bonus was already given.
std::string PopAttend::premiumMessage(const std::string& lang, bool premium, int64_t premiumRuby) {
    const bool ko = lang == "ko";
    const std::string n = std::to_string(premiumRuby);
    if (!premium)
        return ko ? "<font color='#ffff00'>프리미엄 유저</font>가 되면 매일매일\n<font color='#ff1100'>보너스 루비</font>를 받을 수 있어요~"
                  : "If you become a <font color='#ffff00'>premium user</font>,\n you can get <font color='#ff1100'>bonus Ruby</font> every day ~";
    const std::string head = ko ? "<font color='#ffff00'>프리미엄 유저 혜택 적용중!!</font>\n"
                                : "<font color='#ffff00'>Premium user benefits are being applied!!</font>\n";
    if (premiumRuby <= 0)
        return head + (ko ? "오늘은 이미 <font color='#ff1100'>보너스 루비</font>를 받았어요~"
                          : "Today you've already got a <font color='#ff1100'>bonus ruby</font>~");
    return head + (ko ? "<font color='#ff1100'>보너스 " + n + " 루비</font>를 받았습니다~"
                      : "Bonus received<font color='#ff1100'>" + n + " rubies</font>~");
}

// slot_ keeps its value after release while slots_ is emptied, so the size test makes this false
// for a popup that is not drawn.
bool PopAttend::slotReached(int i) const { return i >= 0 && i <= slot_ && static_cast<size_t>(i) < slots_.size(); }

void PopAttend::init(int64_t count, int64_t todayRuby, bool event, int64_t premiumRuby) {
    release();
    count_ = count;
    todayRuby_ = todayRuby;
    event_ = event;
    premiumRuby_ = premiumRuby;
    slot_ = slotOf(count);
    markDrawn(true);

    auto back = std::make_unique<eng::Quad>(800, 800, 0x000000);
    back->setPosition(-400, -400);
    back->setAlpha(0.7);
    addChild(std::move(back));
    buildCheckPanel();
    // The check panel is built at y 0 and moves up only when there is a partner app to make room
    // for.
    if (!AdMgr::getInstance().premiumRewardApp().empty()) {
        checkSp_->setY(-PREMIUM_SHIFT);
        buildPremiumPanel();
    }
    xBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) { hide(); });
    // This calls the virtual drawScreen, which is empty here, so the contents have to be built
    // before it. With no host and no registering, it just counts the opening and shows the popup.
    PopBase::init();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_FEVER);
}

void PopAttend::buildCheckPanel() {
    eng::TextureAtlas& atlas = Assets::getAttend();
    const std::string lang = Main::LANG();
    const std::string frame = Assets::langFrame();
    checkSp_ = addChild(std::make_unique<eng::Sprite>());
    eng::Sprite& panel = *checkSp_;
    auto bg = std::make_unique<eng::Image>(atlas.texture("attendBg0000"));
    bg->setSize(kPanelW, kPanelH);
    bg->setPosition(-kPanelW / 2, -kPanelH / 2);
    bg->setTouchable(false);
    panel.addChild(std::move(bg));
    centredPicture(panel, atlas.texture("attendTitleTxt" + frame), 0, -kPanelH / 2 + 40);
    centredPicture(panel, atlas.texture("attendRubyTxt" + frame), 0, -136);
    auto msg = htmlField(390, 76, 20, false);
    msg->setPosition(-195, -116);
    msg->setHtmlText(message(lang, todayRuby_, event_));
    msgTxt_ = panel.addChild(std::move(msg));
    centredPicture(panel, atlas.texture("attendBonusTxt" + frame), 0, -16);

    slots_.clear();
    for (int i = 0; i < DAYS; ++i) {
        const bool upper = i < 4;
        // The upper row runs from -127.5 (slot 0) to 127.5 (slot 3). The lower row restarts its
        // index at 0 and is shifted by 40: slot 4 lies at -87.5 and slot 6 at 82.5.
        const double x = UPPER_LEFT + SLOT_STEP * (upper ? i : i - 4) + (upper ? 0 : LOWER_SHIFT);
        const double y = upper ? UPPER_Y : LOWER_Y;
        slots_.push_back(centredPicture(panel, atlas.texture(i <= slot_ ? "slotBg0001" : "slotBg0000"), x, y));
        eng::Image* day = centredPicture(panel, atlas.texture(dayLabel(lang, i)), x, 0);
        // The label's height is known only once it exists, so it is first placed at 0 and then
        // moved to end 4 points above the slot's lower edge.
        day->setY(y + slots_.back()->height() / 2 - day->height() - 4);
    }
    // slotOf keeps slot_ within 0 to 6 and the loop has just filled seven entries, so the index is
    // valid. The mark is added after all slots and so is drawn over them.
    const eng::Image* today = slots_[static_cast<size_t>(slot_)];
    chkMark_ = centredPicture(panel, atlas.texture("chkMark0000"), today->x() + today->width() / 2,
                              today->y() + today->height() / 2 - 8);

    auto x = std::make_unique<eng::Button>(atlas.texture("xBtn0000"));
    x->setScaleWhenDown(0.9);
    x->setPosition(kPanelW / 2 - x->width() - 6, -kPanelH / 2 + 6);
    xBtn_ = panel.addChild(std::move(x));
}

void PopAttend::buildPremiumPanel() {
    eng::TextureAtlas& atlas = Assets::getPremium();
    const AdMgr& ads = AdMgr::getInstance();
    const std::string lang = Main::LANG();
    auto sp = std::make_unique<eng::Sprite>();
    sp->setY(PREMIUM_Y);
    premiumSp_ = addChild(std::move(sp));
    eng::Sprite& panel = *premiumSp_;
    eng::Image* bg = centredPicture(panel, atlas.texture("bg0000"), 0, 0);
    const std::string title = lang == "ko" ? "title0000" : lang == "ja" ? "title0002" : "title0001";
    centredPicture(panel, atlas.texture(title), 0, bg->y() + 26);

    auto empty = std::make_unique<eng::Image>(atlas.texture("emptyImg0000"));
    empty->setSize(PICTURE_W, PICTURE_H);
    empty->setPosition(-PICTURE_W / 2, PICTURE_Y - PICTURE_H / 2);
    partner_ = panel.addChild(std::move(empty));
    // A touch that began on the picture opens the partner's page when it ends; the popup stays.
    partner_->addEventListener(eng::events::Touch, [this](eng::Event& e) {
        const auto phase = static_cast<eng::TouchEvent&>(e).phase();
        if (phase == eng::TouchPhase::Began) partnerPressed_ = true;
        // An end without a remembered press is ignored, and the press is cleared before the link
        // opens, so one press opens the page once.
        if (phase != eng::TouchPhase::Ended || !partnerPressed_) return;
        partnerPressed_ = false;
        LinkOpener::open(AdMgr::getInstance().premiumLinkUrl());
    });

    auto txt = htmlField(410, 64, 17, true);
    txt->setPosition(-205, PICTURE_Y + PICTURE_H / 2 + 4);
    txt->setColor(0xffffff);
    txt->setHtmlText(premiumMessage(lang, ads.isPremium(), premiumRuby_));
    premiumTxt_ = panel.addChild(std::move(txt));

    // The request starts last, when partner_ already exists to receive the result. Until a usable
    // picture arrives the placeholder stays.
    if (!ads.premiumImgUrl().empty())
        loader_.load(ads.premiumImgUrl(), std::nullopt, "", [this](eng::Bitmap b) { onPartnerPicture(std::move(b)); });
}

void PopAttend::onPartnerPicture(eng::Bitmap b) {
    // partner_ is null once released, and the size test also keeps the divisions below from
    // dividing by zero.
    if (!partner_ || b.width <= 0 || b.height <= 0) return;
    // Fitted into the placeholder's box, so a large picture never covers the check-in panel.
    const double scale = std::min({PICTURE_W / b.width, PICTURE_H / b.height, 1.0});
    // The size is worked out before b is moved into the texture. A 600 x 400 picture gets min(0.5,
    // 0.25, 1) = 0.25 and shows as 150 x 100; a picture smaller than the box keeps its size.
    const double w = b.width * scale, h = b.height * scale;
    partner_->setTexture(eng::Texture::fromBitmap(std::move(b)));
    partner_->setSize(w, h);
    partner_->setPosition(-w / 2, PICTURE_Y - h / 2);
    partnerLoaded_ = true;
}

void PopAttend::release() {
    // The load is cancelled before the drawn test, so it stops even when there are no pieces to
    // remove.
    loader_.cancel();
    if (!isDrawn()) return;
    removeChildren(true);
    checkSp_ = premiumSp_ = nullptr;
    slots_.clear();
    chkMark_ = nullptr;
    xBtn_ = nullptr;
    partner_ = nullptr;
    msgTxt_ = premiumTxt_ = nullptr;
    partnerLoaded_ = partnerPressed_ = false;
    markDrawn(false);
}

void PopAttend::hide(bool reopen) {
    // A repeated call on a hidden, released popup ends here, so it is not counted as another
    // closing. Otherwise the pieces go before the atlases whose textures they show.
    if (!visible() && !isDrawn()) return;
    release();
    Assets::removeTextureAtlas("attend");
    Assets::removeTextureAtlas("premium");
    PopBase::hide(reopen);
}

} // namespace vn

/*
 * Keeps the exit popup as items of the overlay layer that are built once, hidden, and then shown
 * or hidden by open and close. Icon data comes in through loadIcon, which fills the slots and
 * starts one picture load per slot; open draws a random choice of these slots and places them, and
 * a picture arriving later is fitted in where its slot already stands. Layout is computed in units
 * of a 480-wide short side around the popup's centre, so setPosition has to come before open.
 * Layer taps are bound to alive_, picture loads and retries to lifetime_.
 */
#include "ui/PopExit.h"

#include <algorithm>

#include "AppLinks.h"
#include "Assets.h"
#include "GameContext.h"
#include "Main.h"
#include "engine/anim/Tweens.h"
#include "engine/device/Device.h"
#include "engine/display/SoftwareLayer.h"
#include "engine/display/Stage.h"
#include "engine/net/HttpClient.h"
#include "engine/picture/PictureLoader.h"
#include "manager/AdMgr.h"
#include "manager/HouseAdMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "util/LinkOpener.h"
#include "util/UloUtil.h"

namespace vn {

namespace {

// A thumbnail is a path on the portal host; anything that could name another host is refused.
bool safeThumbnail(const std::string& t) {
    // The path is appended to the portal host, so it needs one leading slash; a second one would
    // start a host name. A lone "/" fails the length check.
    if (t.size() < 2 || t.size() > 512 || t[0] != '/' || t[1] == '/') return false;
    return std::all_of(t.begin(), t.end(), [](unsigned char c) {
        // Only printable ASCII without spaces passes; bytes from 0x80 up fail the upper bound.
        return c > 0x20 && c < 0x7f && c != '@' && c != '\\' && c != '"' && c != '<' && c != '>';
    });
}

// An embedded picture with its frames (rectangles of the sheet, in frame order).
eng::SoftwareLayer::Symbol symbolOf(const std::string& name, const std::vector<eng::Rect>& rects) {
    // If the picture can't be created the sheet stays null while the frames are still set.
    eng::SoftwareLayer::Symbol s;
    if (auto bmp = Assets::create(name)) s.sheet = std::make_shared<const eng::Bitmap>(std::move(*bmp));
    s.frames = rects;
    return s;
}

} // namespace

PopExit& PopExit::getInstance() { return GameContext::current().get<PopExit>(); }

// The layer may be gone already at the end of the process: its taps hold a ref that dies here.
PopExit::~PopExit() = default;

// Wraps a tap handler so that it does nothing once alive_ has ended. The ref is taken here, at
// wrapping time, because the layer may keep the handler longer than this object exists.
std::function<void()> PopExit::guarded(std::function<void()> fn) const {
    return [alive = alive_.ref(), fn = std::move(fn)] {
        if (alive.alive()) fn();
    };
}

eng::SoftwareLayer* PopExit::layer() const {
    eng::Stage* st = AppLinks::getInstance().stage;
    return st ? st->overlay() : nullptr;
}

void PopExit::setMain(Main* main) { main_ = main; }

// Built at its first use (the icons or an opening), so the layer holds nothing of it before.
void PopExit::build() {
    eng::SoftwareLayer* l = layer();
    // Without a layer built_ stays false, so a later call tries again.
    if (built_ || !l) return;
    built_ = true;
    dimId_ = l->addRect({-1500, -1000, 3000, 2000}, 0x000000, 0.7);
    // Frames 1 to 5 of the background are its portrait layout, 6 the landscape one.
    const eng::Rect port{0, 0, BG_W, BG_H}, land{BG_W, 0, BG_LAND_W, BG_LAND_H};
    bgId_ = l->addSymbol(symbolOf("exitBg", {port, port, port, port, port, land}), {});
    const std::vector<eng::Rect> btn{{0, 0, BTN_W, BTN_H}, {BTN_W, 0, BTN_W, BTN_H}};
    okId_ = l->addSymbol(symbolOf("exitOk", btn), {});
    cancelId_ = l->addSymbol(symbolOf("exitCancel", btn), {});
    // One transparent pixel stands in for each icon until its picture has loaded, so every slot
    // has a layer item from the start.
    emptyIcon_ = std::make_shared<const eng::Bitmap>(1, 1, 0x00000000);
    slots_.resize(MAX_ICONS);
    for (Slot& s : slots_) s.item = l->addBitmap(emptyIcon_, {});
    for (uint64_t id : {dimId_, bgId_, okId_, cancelId_}) l->setVisible(id, false);
    for (const Slot& s : slots_) l->setVisible(s.item, false);
}

void PopExit::loadIcon(const eng::Json& list) {
    build();
    // Anything but an array leaves the current slots and their loads untouched.
    if (!list.is_array()) return;
    eng::SoftwareLayer* l = layer();
    // Pending retries belong to the slots being replaced.
    lifetime_.reset();
    const size_t n = std::min<size_t>(list.size(), MAX_ICONS);
    // Surplus items leave the layer before the resize, which drops their ids: a list of five
    // removes slots 5 to 7.
    for (size_t i = n; i < slots_.size(); ++i)
        if (l) l->remove(slots_[i].item);
    // Taking the smaller count keeps list[i] in range in the loop below.
    slots_.resize(std::min(n, slots_.size()));
    for (size_t i = 0; i < slots_.size(); ++i) {
        const eng::Json& e = list[i];
        Slot& s = slots_[i];
        s.thumbnail = eng::getText(e, "thumbnail");
        s.code = eng::getText(e, "code");
        s.link = eng::getText(e, "url");
        s.retries = 0;
        s.loaded = false;
        loadSlot(i);
    }
}

// Requests the picture of slot i. A failure schedules another call after RETRY_SECONDS, so with
// five retries a slot makes at most six requests. The callbacks hold an index rather than a
// reference and check it again, since slots_ can shrink.
void PopExit::loadSlot(size_t i) {
    if (i >= slots_.size() || !safeThumbnail(slots_[i].thumbnail)) return;
    eng::HttpClient* http = AppLinks::getInstance().http;
    if (!http) return;
    const std::string url = ConnectMgr::getInstance().settings().portalHost + slots_[i].thumbnail;
    eng::PictureLoader loader(*http);
    loader.load(
        url, lifetime_.ref(),
        [this, i](eng::Bitmap bmp) {
            if (i >= slots_.size()) return;
            Slot& s = slots_[i];
            s.loaded = true;
            // The size is read before the bitmap is moved into the layer.
            s.width = bmp.width;
            s.height = bmp.height;
            if (eng::SoftwareLayer* l = layer()) l->setBitmap(s.item, std::make_shared<const eng::Bitmap>(std::move(bmp)));
            // The rectangle set by open used the default size of 100, so a shown icon is placed
            // again with the real one.
            if (open_ && s.place >= 0) placeIcon(i, s.place);
        },
        [this, i] {
            if (i >= slots_.size() || slots_[i].retries >= MAX_RETRIES) return;
            ++slots_[i].retries;
            eng::Tweens::delayedCall(RETRY_SECONDS, [this, i] { loadSlot(i); }, lifetime_.ref());
        });
}

// Turns a centre and size in popup units into a layer rectangle in device pixels. With the popup
// centre at (480, 800) and scale 2, place(150, 280, 150, 70) gives x 630, y 1290, width 300 and
// height 140.
eng::Rect PopExit::place(double cx, double cy, double w, double h) const {
    const double s = scale_;
    return {x_ + (cx - w / 2) * s, y_ + (cy - h / 2) * s, w * s, h * s};
}

void PopExit::placeIcon(size_t i, int k) {
    eng::SoftwareLayer* l = layer();
    if (!l || i >= slots_.size()) return;
    Slot& s = slots_[i];
    s.place = k;
    // The icon positions are the pictures' top-left corners.
    const double left = (portrait_ ? -204.0 : -203.0) + 106.0 * k;
    // Places are 106 units apart: in portrait the left edges are -204, -98, 8 and 114, and a
    // 100-unit picture drawn 90 wide ends the row at 204. place() expects a centre, hence the
    // added half sizes.
    const double top = portrait_ ? -313 : 143;
    const double w = s.width * ICON_SCALE, h = s.height * ICON_SCALE;
    l->setRect(s.item, place(left + w / 2, top + h / 2, w, h));
}

void PopExit::init() {
    if (open_) close();
    else open();
}

void PopExit::open() {
    build();
    eng::SoftwareLayer* l = layer();
    if (!l) return;
    open_ = true;
    eng::Device* d = AppLinks::getInstance().device;
    // Without a device the screen size is taken as twice the centre position.
    const int sw = d ? d->screenWidth() : x_ * 2, sh = d ? d->screenHeight() : y_ * 2;
    portrait_ = sw < sh;
    // The shorter side counts as 480 units: both 1080x1920 and 1920x1080 give 2.25. A square
    // screen is laid out as landscape.
    scale_ = (portrait_ ? sw : sh) / 480.0;
    l->setRect(dimId_, {x_ - 1500 * scale_, y_ - 1000 * scale_, 3000 * scale_, 2000 * scale_});
    l->setModal(dimId_, true);
    // The frame constants count from 1, the layer from 0.
    l->setFrame(bgId_, (portrait_ ? BG_PORTRAIT : BG_LANDSCAPE) - 1);
    l->setRect(bgId_, portrait_ ? place(0, 0, BG_W, BG_H) : place(0, 0, BG_LAND_W, BG_LAND_H));
    const double bx = portrait_ ? 150 : 320, by = portrait_ ? 280 : 0;
    l->setRect(okId_, place(-bx, by, BTN_W, BTN_H));
    l->setRect(cancelId_, place(bx, by, BTN_W, BTN_H));
    AdMgr::getInstance().showMediumAd(true);

    // Shuffling all slot indices and cutting the list afterwards gives a random choice without
    // repeats; with four slots or fewer all of them show.
    order_.resize(slots_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    UloUtil::shuffle(order_);
    // Clears what the previous opening showed. A place of -1 also keeps a late picture from
    // positioning a slot that isn't shown this time.
    for (Slot& s : slots_) {
        l->setVisible(s.item, false);
        l->setOnTap(s.item, nullptr);
        s.place = -1;
    }
    if (order_.size() > SHOWN_ICONS) order_.resize(SHOWN_ICONS);
    for (size_t k = 0; k < order_.size(); ++k) {
        const size_t i = order_[k];
        placeIcon(i, static_cast<int>(k));
        l->setVisible(slots_[i].item, true);
        l->setOnTap(slots_[i].item, guarded([this, i] { clickIcon(i); }));
    }

    const int lang = Main::LANG() == "ko" ? BTN_KO : BTN_OTHER;
    l->setFrame(okId_, lang - 1);
    l->setFrame(cancelId_, lang - 1);
    if (main_) main_->touchableGame(false);
    l->setOnTap(okId_, guarded([this] { exitFunc(); }));
    l->setOnTap(cancelId_, guarded([this] {
        SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
        close();
    }));
    for (uint64_t id : {dimId_, bgId_, okId_, cancelId_}) l->setVisible(id, true);
    SoundMgr::getInstance().playCSound(SoundMgr::C_WARN);
}

// The ad, the game's touches and open_ are restored before the layer check, so the game gets its
// input back even when the layer has gone.
void PopExit::close() {
    eng::SoftwareLayer* l = layer();
    open_ = false;
    AdMgr::getInstance().showMediumAd(false);
    if (main_) main_->touchableGame(true);
    if (!l) return;
    l->setOnTap(okId_, nullptr);
    l->setOnTap(cancelId_, nullptr);
    l->setModal(dimId_, false);
    for (uint64_t id : {dimId_, bgId_, okId_, cancelId_}) l->setVisible(id, false);
    for (const Slot& s : slots_) {
        l->setVisible(s.item, false);
        l->setOnTap(s.item, nullptr);
    }
}

// Reports the click and opens the link; the popup itself stays open.
void PopExit::clickIcon(size_t i) {
    if (i >= slots_.size()) return;
    const Slot& s = slots_[i];
    HouseAdMgr::sendClickReport(s.code, "icon", lifetime_.ref());
    LinkOpener::open(s.link);
}

// Lists the codes in shown order, and nothing while closed, because order_ keeps its last choice
// after close.
std::vector<std::string> PopExit::shownCodes() const {
    std::vector<std::string> out;
    if (!open_) return out;
    for (size_t i : order_) out.push_back(slots_[i].code);
    return out;
}

// Falls back to a default point when there is no layer or the item has no rectangle.
eng::Point PopExit::centreOf(uint64_t id) const {
    const eng::SoftwareLayer* l = layer();
    const auto r = l ? l->rect(id) : std::nullopt;
    return r ? eng::Point{r->x + r->width / 2, r->y + r->height / 2} : eng::Point{};
}

eng::Point PopExit::iconCentre(size_t k) const { return k < order_.size() ? centreOf(slots_[order_[k]].item) : eng::Point{}; }

void PopExit::exitFunc() {
    if (eng::Device* d = AppLinks::getInstance().device) d->quit();
}

} // namespace vn

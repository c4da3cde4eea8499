/*
 * Builds the popup from a JSON list and takes it down again at each closing. listed() picks and
 * orders the entries, init() turns them into rows inside a scroll list, and hide() ends in
 * destroy(), so the child pointers are null between openings. The scroll list owns the rows; objs_
 * and rows_ hold plain pointers to those same rows and have to be emptied together with it. The
 * tick in checked_ is not reset by destroy(), so it carries over to the next opening.
 */
#include "ui/PopNewGame.h"

#include <algorithm>
#include <memory>

#include "Assets.h"
#include "Game.h"
#include "Main.h"
#include "engine/display/Quad.h"
#include "gameManager/BoardMgr.h"
#include "gameManager/SaveMgr.h"
#include "manager/SoundMgr.h"
#include "ui/NewGameObj.h"

namespace vn {

namespace {
// Stage points: the popup sits at the stage's origin.
constexpr double kFrameX = -6, kFrameY = 60, kFrameW = 492, kFrameH = 694;
constexpr double kBoxX = 22, kBoxY = 100, kBoxW = 436, kBoxH = 590;
} // namespace

PopNewGame::PopNewGame(Game* game) : PopBase(game, true) {}

void PopNewGame::drawScreen() {
    if (isDrawn()) return;
    markDrawn(true);
    eng::TextureAtlas& game1 = Assets::getPopupGame();
    eng::TextureAtlas& game2 = Assets::getPopupGame2();
    const std::string lang = Assets::langFrame();

    auto dim = std::make_unique<eng::Quad>(480, 800, 0x000000);
    dim->setAlpha(0.7);
    addChild(std::move(dim));
    addPicture(game2.texture("popBgB0000"), kFrameX, kFrameY, kFrameW, kFrameH);
    addPicture(game2.texture("wBoxB0000"), kBoxX, kBoxY, kBoxW, kBoxH);
    eng::Image* titleBg = addPicture(game2.texture("titleBg0000"), 0, kFrameY - 22, 324, 64);
    titleBg->setX(240 - titleBg->width() / 2);
    eng::Image* title = addPicture(game1.texture("newTitleTxt" + lang), 0, 0);
    title->setPosition(240 - title->width() / 2, titleBg->y() + (titleBg->height() - title->height()) / 2);

    auto x = std::make_unique<eng::Button>(game1.texture("xBtn0000"));
    x->setScaleWhenDown(0.9);
    x->setPosition(kFrameX + kFrameW - x->width() - 8, kFrameY - 14);
    xBtn_ = addChild(std::move(x));

    auto box = std::make_unique<eng::Button>(game1.texture("chkMarkS0000"));
    // Placed from the list's lower edge: 113 + 485 + 30 puts the box at y 628, and x is 22 + 24 =
    // 46.
    box->setPosition(kBoxX + 24, LIST_Y + LIST_H + 30);
    chkBtn_ = addChild(std::move(box));
    // checked_ may still be true from an earlier opening, so the unticked picture given above is
    // replaced to match it.
    setCheckPicture();
    eng::Image* label = addPicture(game1.texture("notLookTxt" + lang), 0, 0);
    label->setPosition(chkBtn_->x() + chkBtn_->width() + 8, chkBtn_->y() + (chkBtn_->height() - label->height()) / 2);

    auto list = std::make_unique<ScrollSprite>();
    list->setPosition(LIST_X, LIST_Y);
    scSp_ = addChild(std::move(list));
    setVisible(false);
}

void PopNewGame::setCheckPicture() {
    if (!chkBtn_) return;
    const eng::Texture t = Assets::getPopupGame().texture(checked_ ? "chkMarkS0001" : "chkMarkS0000");
    chkBtn_->setUpTexture(t);
    chkBtn_->setDownTexture(t);
}

// The number in each pair is the place after sorting but before filtering, so gaps can occur: if
// the second of three entries is this title's own, the result carries 0 and 2.
std::vector<std::pair<int, eng::Json>> PopNewGame::listed(const eng::Json& newList, const std::string& platform) {
    std::vector<eng::Json> walk;
    if (newList.is_array())
        for (const eng::Json& e : newList)
            if (e.is_object()) walk.push_back(e);
    if (platform == Main::IOS)
        std::stable_sort(walk.begin(), walk.end(), [](const eng::Json& a, const eng::Json& b) {
            const double sa = eng::getReal(a, "new_score"), sb = eng::getReal(b, "new_score");
            if (sa != sb) return sa > sb;
            // fcode is compared as text, so with equal scores "9" comes before "10". Entries equal
            // in both keep their incoming order.
            return eng::getText(a, "fcode") > eng::getText(b, "fcode");
        });
    std::vector<std::pair<int, eng::Json>> out;
    for (size_t i = 0; i < walk.size(); ++i)
        if (eng::getText(walk[i], "app_id") != Main::APP_ID && eng::getText(walk[i], "imgYN") == "Y")
            out.emplace_back(static_cast<int>(i), walk[i]);
    return out;
}

void PopNewGame::init() {
    const auto entries = listed(BoardMgr::getInstance().getNewList(), Main::PLATFORM());
    // Nothing to list: nothing shows, and the contents the host drew stay for the next opening.
    if (entries.empty()) {
        if (visible()) hide();
        return;
    }
    PopBase::init();  // drawn, on the popup stack, shown
    // The id is 0 only after a fresh drawing; without this test a second init() on a drawn popup
    // would make one click act twice.
    if (!xId_)
        xId_ = xBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) {
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
            // The tick is saved here, on closing with this button; clicking the box changes only
            // checked_ and its picture.
            SaveMgr::getInstance().saveNewGameLoacal(checked_);
            hide();
        });
    if (!chkId_)
        chkId_ = chkBtn_->addEventListener(eng::events::Triggered, [this](eng::Event&) {
            checked_ = !checked_;
            setCheckPicture();
        });
    // Rows of an earlier init() on the same drawing go first, otherwise the list would grow with
    // each call.
    releaseRows();
    for (const auto& [pos, e] : entries) {
        auto* row = scSp_->adopt(std::make_unique<NewGameObj>(pos, eng::getText(e, "app_id"), eng::getText(e, "img_k"),
                                                              eng::getText(e, "img_e"), eng::getText(e, "img_j")));
        objs_.push_back(row);
        rows_.push_back(row);
    }
    // The list is given the address of rows_, so releaseRows() disposes of the list's data before
    // it empties that vector.
    scSp_->initData(&rows_, eng::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::COL, NewGameObj::ROW_H);
    scSp_->init(true);
}

void PopNewGame::releaseRows() {
    for (NewGameObj* row : objs_) row->destroy();
    if (scSp_) {
        scSp_->destroy();
        scSp_->disposeData();
    }
    objs_.clear();
    rows_.clear();
}

void PopNewGame::hide(bool reopen) {
    PopBase::hide(reopen);
    destroy();
}

void PopNewGame::destroy() {
    if (!isDrawn()) return;
    releaseRows();
    // Listeners come off while the buttons still exist; removeChildren() below disposes of them.
    if (xId_ && xBtn_) xBtn_->removeEventListener(eng::events::Triggered, xId_);
    if (chkId_ && chkBtn_) chkBtn_->removeEventListener(eng::events::Triggered, chkId_);
    // Zeroed ids let the next init() attach listeners to the newly drawn buttons.
    xId_ = chkId_ = 0;
    removeChildren(true);
    scSp_ = nullptr;
    xBtn_ = nullptr;
    chkBtn_ = nullptr;
    markDrawn(false);
    setVisible(false);
}

} // namespace vn

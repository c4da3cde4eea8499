#pragma once
// The shop over the room: seven room upgrades for gold, six feed and six gold packs for rubies,
// and on Android three free-ruby offerwall buttons. Upgrades are applied on the device at once and
// reported afterwards; packs are bought from the server, which answers with the amount.
#include <array>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "objects/ScrollSprite.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class InGame;
class PopShopObj;

class PopShop : public PopBase {
public:
    static inline const std::string SHOP_UPGRADE = "shop_upgrade", SHOP_FEED = "shop_feed", SHOP_GOLD = "shop_gold",
                                    SHOP_RUBY = "shop_ruby";
    static constexpr int ROWS = 7;
    static constexpr double ROW_STEP = 118, LIST_W = 450, LIST_H = 520;

    PopShop(Game* game, InGame* room);
    InGame* room() const { return room_; }

    void drawScreen() override;
    void destroy() override;
    using PopBase::init;
    void init(const std::string& tab);
    // Reopened without a tab: the tab it showed last.
    void init() override;
    void hide(bool reopen = true) override;

    // The rows call it with ask = true, the message box's confirmation with ask = false.
    void buyItem(const std::string& tab, int index, bool ask = false);

    // State and parts, for checks.
    const std::string& tab() const { return _shopType; }
    const std::vector<PopShopObj*>& rows() const { return vObj; }
    ScrollSprite* list() const { return scSp; }
    eng::Button* backButton() const { return backBtn; }
    eng::Button* tabButton(const std::string& tab) const;
    eng::Button* freeButton(int i) const { return freeBtn.at(static_cast<size_t>(i)); }

private:
    void showTab(const std::string& tab);
    void setTabLooks();
    void listen(bool on);
    void buyUpgrade(int index);

    InGame* room_;
    std::string _shopType = "none";
    eng::Button *backBtn = nullptr, *upgradeBtn = nullptr, *feedBtn = nullptr, *goldBtn = nullptr, *rubyBtn = nullptr;
    std::array<eng::Button*, 3> freeBtn{};
    ScrollSprite* scSp = nullptr;
    std::vector<PopShopObj*> vObj;
    ScrollSprite::Rows rows_;
    struct Listening {
        eng::Button* btn;
        ListenerId id;
    };
    std::vector<Listening> listening_;
};

} // namespace vn

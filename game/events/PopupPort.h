#pragma once
// The host's popup registry and screen change, as the managers reach them: popups opened and
// handed out by key (a key outside the registry opens nothing and hands out none), the two
// screens the replies refresh, and the way back from an interstitial.
#include <any>
#include <string>

#include "events/NavigationEvent.h"
#include "events/ViewListener.h"

namespace vn {

class PopupPort : public virtual ViewListener {
public:
    virtual void showCustomPopup(const std::string& key, std::any a = {}, std::any b = {}) = 0;
    virtual ViewListener* popupView(const std::string& key) const = 0;
    // "game": the room screen, "contest": the contest screen.
    virtual ViewListener* screenView(const std::string& key) const = 0;
    virtual void backChangeScreen() = 0;
    virtual void changeScreen(NavigationEvent& event) = 0;
    // The contest screen is drawn once its content is in.
    virtual void drawContest() = 0;

    // The popup of that key as one of the interfaces it implements, or null.
    template <class T>
    T* popupAs(const std::string& key) const {
        return dynamic_cast<T*>(popupView(key));
    }
    template <class T>
    T* screenAs(const std::string& key) const {
        return dynamic_cast<T*>(screenView(key));
    }
};

// Popup keys the managers open.
struct PopupKey {
    static inline const std::string ATTEND = "attend", DATA_CODE = "data_code", SETUP = "setup", DRAW = "draw",
                                    MY = "my", UPGRADE = "upgrade", CONTEST = "contest", CONTEST_SHOP = "contestShop",
                                    EVOL = "evol";
    // The reveals.
    static inline const std::string EVOL_VUVIDU = "evol_vuvidu", NEW_VUVIDU = "new_vuvidu",
                                    NEW_ITEM_GOLD1 = "new_item_gold1", NEW_ITEM_GOLD2 = "new_item_gold2",
                                    NEW_ITEM_RUBY1 = "new_item_ruby1";
};

} // namespace vn

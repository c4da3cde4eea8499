#pragma once
// The full-screen reveal of what the player has just gained: an adopted animal, an evolved animal
// or the items of a draw. Adoptions and draws first play their box opening; then one card per
// record with its grade marks, a light and sparkles chosen by grade, the three stats and the
// buttons to share, draw once more or go on.
#include <any>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Armature.h"
#include "engine/sound/SoundSystem.h"
#include "events/PopupPort.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class ItemBoxB;
class ItemData;
class NumObj;
class VuviduData;

class PopNewInfo : public PopBase {
public:
    // The reveal kinds, also the host's popup keys.
    static inline const std::string &EVOL_VUVIDU = PopupKey::EVOL_VUVIDU, &NEW_VUVIDU = PopupKey::NEW_VUVIDU,
                                    &NEW_ITEM_GOLD1 = PopupKey::NEW_ITEM_GOLD1, &NEW_ITEM_GOLD2 = PopupKey::NEW_ITEM_GOLD2,
                                    &NEW_ITEM_RUBY1 = PopupKey::NEW_ITEM_RUBY1;
    // Button sets.
    static constexpr int BTN_CARD = 3, BTN_SINGLE_DRAW = 4;
    // Buttons of the card layer, in the order of `button`.
    enum Btn { OK, PIC_SHARE, TXT_SHARE, RE_DRAW, PIC_SHARE_S, TXT_SHARE_S, BTN_COUNT };

    using Record = std::variant<std::shared_ptr<VuviduData>, std::shared_ptr<ItemData>>;

    explicit PopNewInfo(Game* game);

    void drawScreen() override;
    void destroy() override;
    using PopBase::init;
    // records: a list of animal or item records; the flag some callers pass is not used.
    void init(const std::string& kind, std::any records, bool flag = false);
    void hide(bool reopen = true) override;

    // The share text of every kind.
    static std::string shareText(const std::string& nick, const std::string& lang, const std::string& portalHost);
    // The single draw the re-draw button asks for, by reveal kind ("" for the animal kinds).
    static std::string redrawKind(const std::string& kind);

    // State and parts, for checks.
    const std::string& kind() const { return kind_; }
    // What the last opening was given, as given.
    const std::any& records() const { return records_; }
    bool flag() const { return flag_; }
    size_t queued() const { return queue_.size(); }
    const std::shared_ptr<VuviduData>& currentVuvidu() const { return nowVuvidu_; }
    const std::shared_ptr<ItemData>& currentItem() const { return nowItem_; }
    bool boxPlaying() const { return shownBox_ != nullptr; }
    eng::Sprite* cardLayer() const { return cardSp_; }
    ItemBoxB* card() const { return card_; }
    eng::Button* button(Btn b) const { return btn_.at(static_cast<size_t>(b)); }
    eng::Button* skipButton() const { return skipBtn_; }
    eng::MovieClip* titleTxt() const { return titleMc_; }
    eng::MovieClip* statTxt() const { return statMc_; }
    eng::MovieClip* gradeMark() const { return gradeMc_; }
    eng::MovieClip* starMark() const { return starMc_; }
    NumObj* statNum(int i) const { return nums_.at(static_cast<size_t>(i)); }
    NumObj* redrawPrice() const { return priceNum_; }
    eng::MovieClip* redrawIcon() const { return drawIcon_; }
    eng::Armature* light(int i) const { return i == 0 ? light1_ : light2_; }
    eng::Armature* boxArmature(int i) const { return i == 0 ? show1_ : show2_; }
    eng::ParticleSystem* sparkle(int i) const { return i == 0 ? psA_ : psB_; }
    eng::Quad* flash() const { return flash_; }
    eng::Quad* dim() const { return dim_; }
    // The grade effect last chosen (level 0 to 5) and the light's child animation ("" for none).
    int effectLevel() const { return effLevel_; }
    const std::string& lightChild() const { return lightChild_; }
    int buttonSet() const { return btnSet_; }

private:
    void aniItem();
    void aniCompleteHandler();
    void showItem(const Record& rec, bool next);
    void showEff(int level);
    void setBtn(int set);
    void clickHandler(Btn b);
    void listenButtons(bool on);
    void stopBox();
    bool tutorial() const;
    std::unique_ptr<eng::Armature> armature(const std::string& name, double x, double y, double scale);

    std::string kind_;
    std::any records_;
    bool flag_ = false;
    std::deque<Record> queue_;
    std::shared_ptr<VuviduData> nowVuvidu_;
    std::shared_ptr<ItemData> nowItem_;
    std::optional<eng::SoundSystem::Channel> boxChannel_;

    eng::Quad* dim_ = nullptr;
    eng::Sprite* cardSp_ = nullptr;
    eng::Armature* light1_ = nullptr;
    eng::Armature* light2_ = nullptr;
    eng::MovieClip* titleMc_ = nullptr;
    eng::MovieClip* gradeMc_ = nullptr;
    eng::MovieClip* starMc_ = nullptr;
    eng::MovieClip* statMc_ = nullptr;
    std::array<NumObj*, 3> nums_{};
    std::array<eng::Button*, BTN_COUNT> btn_{};
    eng::MovieClip* drawIcon_ = nullptr;
    NumObj* priceNum_ = nullptr;
    ItemBoxB* card_ = nullptr;
    eng::ParticleSystem* psA_ = nullptr;
    eng::ParticleSystem* psB_ = nullptr;
    eng::Armature* show1_ = nullptr;
    eng::Armature* show2_ = nullptr;
    eng::Armature* shownBox_ = nullptr;
    eng::Armature::ListenerId boxListener_ = 0;
    eng::Button* skipBtn_ = nullptr;
    eng::Quad* flash_ = nullptr;

    std::array<ListenerId, BTN_COUNT> btnIds_{};
    ListenerId skipId_ = 0;
    bool listening_ = false;
    int effLevel_ = -1;
    std::string lightChild_;
    int btnSet_ = 0;
};

} // namespace vn

#pragma once
// The contest ranking over the room: one contest kind and one ranking type (this week or all
// time), the player's own row and up to 50 rows, the time left in the week, and sharing the
// player's points as a text or a picture. Rows come from BoardMgr's caches or a "get_rank".
#include <array>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/text/TextField.h"
#include "gameManager/RankData.h"
#include "gameManager/RankListener.h"
#include "objects/ScrollSprite.h"
#include "ui/PopBase.h"

namespace vn {

class Game;
class PopRankObj;

class PopRank : public PopBase, public RankListener {
public:
    static constexpr int MAX_RANK = 50;
    static constexpr int TYPE_WEEK = 0, TYPE_TOTAL = 1;

    explicit PopRank(Game* game);
    ~PopRank() override;

    void drawScreen() override;
    void destroy() override;
    void init() override;
    void hide(bool reopen = true) override;

    void selectKind(int kind, bool force = false);
    void selectType(int type, bool force = false);
    bool showing() const override { return visible(); }
    void setRankData(int kind, const std::vector<RankData>& list, int myRank) override;
    // The text both share buttons send.
    std::string shareText() const;

    int selectedKind() const { return kind_; }
    int selectedType() const { return type_; }
    int shownKind() const { return shownKind_; }
    // The rows shown now (as given), and the player's place shown.
    const std::vector<RankData>& shownRows() const { return shownRows_; }
    int shownMyRank() const { return shownMyRank_; }
    PopRankObj* myRow() const { return myRow_; }
    const std::vector<PopRankObj*>& rows() const { return rowObjs_; }
    eng::Button* kindButton(int i) const { return kinds_.at(static_cast<size_t>(i)); }
    eng::Button* typeButton(int t) const { return t == TYPE_WEEK ? week_ : total_; }
    eng::Button* okButton() const { return okBtn_; }
    eng::Button* closeButton() const { return closeBtn_; }
    eng::TextField* clock() const { return clock_; }
    ScrollSprite* list() const { return list_; }

private:
    void reload();
    void clearRows();
    void listen(bool on);
    void setTypeLooks();

    int kind_ = 0;
    int type_ = TYPE_WEEK;
    int shownKind_ = -1;
    std::vector<RankData> shownRows_;
    int shownMyRank_ = 0;
    PopRankObj* myRow_ = nullptr;
    std::vector<PopRankObj*> rowObjs_;
    ScrollSprite::Rows rows_;
    ScrollSprite* list_ = nullptr;
    std::array<eng::Button*, 3> kinds_{};
    std::array<eng::DisplayObject*, 3> marks_{};
    eng::Button *week_ = nullptr, *total_ = nullptr, *helpBtn_ = nullptr, *okBtn_ = nullptr, *closeBtn_ = nullptr,
                *picShare_ = nullptr, *textShare_ = nullptr;
    eng::Image* clockBg_ = nullptr;
    eng::TextField* clock_ = nullptr;
    struct Listening {
        eng::Button* btn;
        ListenerId id;
    };
    std::vector<Listening> listening_;
};

} // namespace vn

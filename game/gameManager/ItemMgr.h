#pragma once
// The item inventory: records in server order (until sorted), capacity, enhancement arithmetic,
// the sort orders and the "new" marks kept in the new-item file.
#include <array>
#include <memory>
#include <vector>

#include "engine/json/Json.h"
#include "gameManager/ItemData.h"

namespace vn {

class PopupPort;
class RoomView;
struct DrawReply;
struct SellItemReply;
struct SlotReply;
struct UpgradeItemReply;
struct WearReply;

class ItemMgr {
public:
    static constexpr int ORDER_GRADE_DN = 0;
    static constexpr int ORDER_GRADE_UP = 1;
    static constexpr int ORDER_LEVEL_DN = 2;
    static constexpr int ORDER_LEVEL_UP = 3;

    using Item = std::shared_ptr<ItemData>;

    static ItemMgr& getInstance();

    void init(RoomView* room) { room_ = room; }
    // New list from the game-info rows; ids listed in the new-item file are marked new.
    void initItemData(const eng::Json& rows);
    // Appends a record marked new and rewrites the new-item file.
    Item inputItemData(const eng::Json& row);
    void removeItemData(const ItemData* item);
    void removeAllItemData() { items_.clear(); }
    // Null for id 0; else the first record with the id.
    Item getItemDataAsIdx(int idx) const;
    const std::vector<Item>& getItemDataAll() const { return items_; }
    int getItemDataNum() const { return static_cast<int>(items_.size()); }
    int getMaxSlotNum() const;
    static int getNeedExp(int grade, int level);
    // [level, experience] after gaining `gain` experience.
    static std::array<int, 2> calcLvPlusExp(const ItemData& item, int64_t gain);
    // What a set of materials would do to the target: the experience they give, the [level,
    // experience] it reaches, the gain of each stat and the gold they cost (every material counts
    // in full, also beyond what level 20 needs).
    struct UpgradePreview {
        int64_t exp = 0;
        std::array<int, 2> result{};
        int statGain = 0;
        int64_t price = 0;
    };
    static UpgradePreview previewUpgrade(const ItemData& target, const std::vector<Item>& mats);
    static int64_t getUpgradePrice(const std::vector<Item>& mats);
    // Ids of the records marked new, in list order.
    std::vector<int> getLocalSaveArray() const;
    void setOrder(int order);

    // Reply steps on the item registry and the item popups.
    void applyDrawItem(const DrawReply& r, PopupPort* game, RoomView* room);
    void applyDrawRefused(const DrawReply& r, PopupPort* game);
    void applySaveVuviduItem(const WearReply& r, PopupPort* game);
    void applySellItem(const SellItemReply& r, PopupPort* game);
    void applyExtendSlot(const SlotReply& r, PopupPort* game);
    void applyUpgradeItem(const UpgradeItemReply& r, PopupPort* game, RoomView* room);

private:
    friend class GameContext;
    ItemMgr() = default;

    std::vector<Item> items_;
    RoomView* room_ = nullptr;
};

} // namespace vn

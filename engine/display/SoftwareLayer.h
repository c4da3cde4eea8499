#pragma once
// A layer above the stage in device (window) pixels: bitmaps (stretched, tinted), filled
// rectangles with alpha and symbols (one frame of a picture sheet). Drawn after the stage and the
// first to get touches; while a modal item is shown the stage gets no touches at all.
#include "engine/core/Bitmap.h"
#include "engine/core/Geometry.h"
#include "engine/input/TouchEvent.h"
#include "engine/texture/Texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace eng {

class RenderSupport;

class SoftwareLayer {
public:
    using ItemId = uint64_t;

    // A picture with frames: frames are rectangles (pixels) of one sheet.
    struct Symbol {
        std::shared_ptr<const Bitmap> sheet;
        std::vector<Rect> frames;
    };

    // Items are drawn in the order added (later on top). rect is in device pixels.
    ItemId addBitmap(std::shared_ptr<const Bitmap> bmp, Rect rect, uint32_t tint = 0xFFFFFF, double alpha = 1);
    ItemId addRect(Rect rect, uint32_t rgb, double alpha);
    ItemId addSymbol(Symbol sym, Rect rect, int frame = 0);
    void remove(ItemId id);
    void clear();
    bool has(ItemId id) const;
    size_t size() const { return items_.size(); }

    void setRect(ItemId id, Rect rect);
    void setTint(ItemId id, uint32_t rgb);
    void setAlpha(ItemId id, double alpha);
    void setVisible(ItemId id, bool v);
    void setFrame(ItemId id, int frame);
    // A bitmap item's picture replaced (a loaded picture taking its placeholder's place).
    void setBitmap(ItemId id, std::shared_ptr<const Bitmap> bmp);
    // A modal item swallows every touch while visible.
    void setModal(ItemId id, bool modal);
    // Called on a release over the item when the touch also began on it.
    void setOnTap(ItemId id, std::function<void()> fn);
    std::optional<Rect> rect(ItemId id) const;

    bool hasModal() const;
    // True when the layer took the touch (the stage must not see it). Coordinates in device pixels.
    bool handleTouch(int id, TouchPhase phase, double px, double py);
    // Draws the items in device pixels (the support's matrix and clip do not apply).
    void render(RenderSupport& support);

private:
    struct Item {
        ItemId id = 0;
        enum class Kind { Bitmap, Rect, Symbol } kind = Kind::Rect;
        Rect rect;
        uint32_t tint = 0xFFFFFF;
        double alpha = 1;
        bool visible = true;
        bool modal = false;
        std::function<void()> onTap;
        std::shared_ptr<const Bitmap> bitmap;
        Symbol symbol;
        int frame = 0;
        std::vector<Texture> textures;   // cached uploads: one for a bitmap, one per symbol frame
    };
    Item* find(ItemId id);
    const Item* find(ItemId id) const;
    const Item* topItemAt(double px, double py) const;

    std::vector<Item> items_;
    ItemId nextId_ = 1;
    std::map<int, ItemId> pressed_;   // touch id -> item it began on (0 = swallowed by a modal)
};

} // namespace eng

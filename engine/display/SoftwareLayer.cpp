/*
 * Keeps a flat list of rectangles, bitmaps and symbols that is drawn in insertion order and
 * searched in reverse for taps, so later items lie on top in both. Callers hold ids, not pointers,
 * and the setters ignore an id that is no longer there. A touch is tied to an item when it begins
 * and fires that item's handler when it ends over it. Textures are made on first draw and kept
 * with the item.
 */
#include "engine/display/SoftwareLayer.h"

#include "engine/render/RenderSupport.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
uint32_t rgbaOf(uint32_t rgb, double alpha) {
    // Packs colour and alpha as RGBA with alpha in the low byte; an alpha of 0.5 rounds to 128.
    // Clamping happens here because items store alpha as given.
    return ((rgb & 0xFFFFFFu) << 8) | static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}
} // namespace

SoftwareLayer::ItemId SoftwareLayer::addBitmap(std::shared_ptr<const Bitmap> bmp, Rect r, uint32_t tint, double alpha) {
    Item it;
    it.id = nextId_++;
    it.kind = Item::Kind::Bitmap;
    it.rect = r;
    it.tint = tint & 0xFFFFFFu;
    it.alpha = alpha;
    it.bitmap = std::move(bmp);
    items_.push_back(std::move(it));
    return items_.back().id;
}

SoftwareLayer::ItemId SoftwareLayer::addRect(Rect r, uint32_t rgb, double alpha) {
    Item it;
    it.id = nextId_++;
    it.kind = Item::Kind::Rect;
    it.rect = r;
    it.tint = rgb & 0xFFFFFFu;
    it.alpha = alpha;
    items_.push_back(std::move(it));
    return items_.back().id;
}

SoftwareLayer::ItemId SoftwareLayer::addSymbol(Symbol sym, Rect r, int frame) {
    Item it;
    it.id = nextId_++;
    it.kind = Item::Kind::Symbol;
    it.rect = r;
    it.symbol = std::move(sym);
    it.frame = frame;
    items_.push_back(std::move(it));
    return items_.back().id;
}

void SoftwareLayer::remove(ItemId id) {
    // A press on the item may still be recorded; when that touch ends, the id is not found and no
    // handler runs.
    std::erase_if(items_, [&](const Item& i) { return i.id == id; });
}

void SoftwareLayer::clear() {
    items_.clear();
    // Forgets running presses as well, so a touch that began before the clear is not matched to
    // anything when it ends.
    pressed_.clear();
}

SoftwareLayer::Item* SoftwareLayer::find(ItemId id) {
    for (auto& i : items_)
        if (i.id == id) return &i;
    return nullptr;
}

const SoftwareLayer::Item* SoftwareLayer::find(ItemId id) const {
    for (const auto& i : items_)
        if (i.id == id) return &i;
    return nullptr;
}

bool SoftwareLayer::has(ItemId id) const { return find(id) != nullptr; }

void SoftwareLayer::setRect(ItemId id, Rect r) {
    if (auto* i = find(id)) i->rect = r;
}
void SoftwareLayer::setTint(ItemId id, uint32_t rgb) {
    if (auto* i = find(id)) i->tint = rgb & 0xFFFFFFu;
}
void SoftwareLayer::setAlpha(ItemId id, double a) {
    if (auto* i = find(id)) i->alpha = a;
}
void SoftwareLayer::setVisible(ItemId id, bool v) {
    if (auto* i = find(id)) i->visible = v;
}
void SoftwareLayer::setFrame(ItemId id, int f) {
    if (auto* i = find(id)) i->frame = f;
}
void SoftwareLayer::setBitmap(ItemId id, std::shared_ptr<const Bitmap> bmp) {
    auto* i = find(id);
    if (!i || i->kind != Item::Kind::Bitmap || !bmp) return;
    i->bitmap = std::move(bmp);
    // The cached texture shows the old bitmap; emptying the list makes the next render build a new
    // one.
    i->textures.clear();
}
void SoftwareLayer::setModal(ItemId id, bool m) {
    if (auto* i = find(id)) i->modal = m;
}
void SoftwareLayer::setOnTap(ItemId id, std::function<void()> fn) {
    if (auto* i = find(id)) i->onTap = std::move(fn);
}

std::optional<Rect> SoftwareLayer::rect(ItemId id) const {
    if (const auto* i = find(id)) return i->rect;
    return std::nullopt;
}

bool SoftwareLayer::hasModal() const {
    return std::any_of(items_.begin(), items_.end(), [](const Item& i) { return i.visible && i.modal; });
}

// Finds the topmost visible item with a handler under the point. Items without a handler let the
// touch through unless they are modal. The handler is tested before the modal flag, so a modal
// item can itself be tapped, and it blocks what lies beneath even outside its own rectangle. Alpha
// is not considered, so a fully transparent item still takes taps.
const SoftwareLayer::Item* SoftwareLayer::topItemAt(double px, double py) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->visible) continue;
        if (it->onTap && it->rect.contains({px, py})) return &*it;
        if (it->modal) return nullptr;   // nothing beneath a modal item is reachable
    }
    return nullptr;
}

// Returns whether the layer consumed the touch. Once a press is recorded, moves and the end of
// that touch are consumed too, wherever they happen.
bool SoftwareLayer::handleTouch(int id, TouchPhase phase, double px, double py) {
    switch (phase) {
    case TouchPhase::Began: {
        if (const Item* it = topItemAt(px, py)) {
            pressed_[id] = it->id;
            return true;
        }
        if (hasModal()) {
            // Zero marks a press that a modal item swallowed. It relies on no item having id 0, so
            // that the lookup at the end finds nothing to fire.
            pressed_[id] = 0;
            return true;
        }
        return false;
    }
    case TouchPhase::Moved:
        return pressed_.count(id) != 0 || hasModal();
    case TouchPhase::Ended: {
        auto p = pressed_.find(id);
        if (p == pressed_.end()) return hasModal();
        const ItemId itemId = p->second;
        // Erased before the handler runs, since the handler may change the layer, for instance by
        // calling clear.
        pressed_.erase(p);
        const Item* it = find(itemId);
        // The item is looked up again because it may have been removed, hidden or moved since the
        // press; releasing outside its rectangle cancels the tap.
        if (it && it->visible && it->onTap && it->rect.contains({px, py})) {
            auto fn = it->onTap;   // the handler may remove the item
            fn();
        }
        return true;
    }
    }
    return false;
}

void SoftwareLayer::render(RenderSupport& support) {
    for (auto& it : items_) {
        if (!it.visible || it.alpha <= 0 || it.rect.empty()) continue;
        switch (it.kind) {
        case Item::Kind::Rect: support.drawDeviceQuad(nullptr, it.rect, rgbaOf(it.tint, it.alpha)); break;
        case Item::Kind::Bitmap:
            if (!it.bitmap || it.bitmap->empty()) break;
            if (it.textures.empty()) it.textures.push_back(Texture::fromBitmap(*it.bitmap));
            support.drawDeviceQuad(&it.textures[0], it.rect, rgbaOf(it.tint, it.alpha));
            break;
        case Item::Kind::Symbol: {
            const auto& sym = it.symbol;
            if (!sym.sheet || sym.sheet->empty() || sym.frames.empty()) break;
            if (it.textures.empty()) {
                // One source is shared by the textures of all frames, each of which covers its own
                // part of the sheet.
                auto src = std::make_shared<TextureSource>(*sym.sheet);
                for (const Rect& f : sym.frames) it.textures.emplace_back(src, f);
            }
            // An out-of-range frame shows the nearest one: with 4 frames, 7 draws frame 3 and -1
            // draws frame 0. The check for empty frames above keeps the upper bound from going
            // negative.
            const size_t f = static_cast<size_t>(std::clamp(it.frame, 0, static_cast<int>(it.textures.size()) - 1));
            support.drawDeviceQuad(&it.textures[f], it.rect, rgbaOf(it.tint, it.alpha));
            break;
        }
        }
    }
}

} // namespace eng

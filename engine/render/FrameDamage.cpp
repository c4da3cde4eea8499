#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace eng {
namespace {

uint64_t hashBytes(std::span<const std::byte> b) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ b.size();
    size_t i = 0;
    for (; i + 8 <= b.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, b.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < b.size(); ++i) h = (h ^ static_cast<uint64_t>(b[i])) * 0x100000001B3ull;
    h ^= h >> 29;
    return h * 0xC4CEB9FE1A85EC53ull;
}

bool empty(const IntRect& r) { return r.width <= 0 || r.height <= 0; }

} // namespace

bool FrameDamage::meets(const IntRect& a, const IntRect& b) {
    return !empty(a) && !empty(b) && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

IntRect FrameDamage::unite(const IntRect& a, const IntRect& b) {
    if (empty(a)) return b;
    if (empty(b)) return a;
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.width, b.x + b.width), bt = std::max(a.y + a.height, b.y + b.height);
    return {l, t, r - l, bt - t};
}

IntRect FrameDamage::intersect(const IntRect& a, const IntRect& b) {
    const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int r = std::min(a.x + a.width, b.x + b.width), bt = std::min(a.y + a.height, b.y + b.height);
    return r > l && bt > t ? IntRect{l, t, r - l, bt - t} : IntRect{};
}

void FrameDamage::begin(int w, int h, uint32_t clear) {
    now_.clear_();
    now_.w = w;
    now_.h = h;
    now_.clear = clear;
}

void FrameDamage::add(std::span<const std::byte> key, const IntRect& bounds, bool clipExact) {
    Item it;
    it.hash = hashBytes(key);
    it.key0 = now_.keys.size();
    it.keyN = key.size();
    it.bounds = bounds;
    it.clipExact = clipExact;
    now_.keys.insert(now_.keys.end(), key.begin(), key.end());
    now_.items.push_back(it);
}

bool FrameDamage::sameKey(const Item& a, const Item& b) const {
    // a from the last frame, b from this one.
    return a.hash == b.hash && a.keyN == b.keyN &&
           std::memcmp(last_.keys.data() + a.key0, now_.keys.data() + b.key0, a.keyN) == 0;
}

std::vector<IntRect> FrameDamage::finish() {
    const IntRect whole{0, 0, now_.w, now_.h};
    std::vector<IntRect> rects;
    if (!known_ || last_.w != now_.w || last_.h != now_.h || last_.clear != now_.clear) {
        if (!empty(whole)) rects.push_back(whole);
        std::swap(last_, now_);
        now_.clear_();
        known_ = true;
        return rects;
    }
    // Each draw of this frame matched to the same draw of the last, in turn.
    std::unordered_map<uint64_t, std::pair<std::vector<size_t>, size_t>> byHash;
    byHash.reserve(last_.items.size());
    for (size_t i = 0; i < last_.items.size(); ++i) byHash[last_.items[i].hash].first.push_back(i);
    constexpr size_t kNone = SIZE_MAX;
    std::vector<size_t> match(now_.items.size(), kNone);
    std::vector<char> used(last_.items.size(), 0);
    for (size_t j = 0; j < now_.items.size(); ++j) {
        auto found = byHash.find(now_.items[j].hash);
        if (found == byHash.end()) continue;
        auto& [cands, cursor] = found->second;
        for (size_t k = cursor; k < cands.size(); ++k) {
            const size_t i = cands[k];
            if (used[i] || !sameKey(last_.items[i], now_.items[j])) continue;
            used[i] = 1;
            match[j] = i;
            if (k == cursor) ++cursor;
            break;
        }
    }
    // The matched draws that keep their order among themselves: the longest run of rising places
    // in the last frame. Any other matched draw changed its place in the order.
    std::vector<size_t> tails, tailAt, prev(now_.items.size(), kNone);
    for (size_t j = 0; j < now_.items.size(); ++j) {
        if (match[j] == kNone) continue;
        const auto pos = std::lower_bound(tails.begin(), tails.end(), match[j]);
        const size_t p = static_cast<size_t>(pos - tails.begin());
        if (p > 0) prev[j] = tailAt[p - 1];
        if (pos == tails.end()) {
            tails.push_back(match[j]);
            tailAt.push_back(j);
        } else {
            *pos = match[j];
            tailAt[p] = j;
        }
    }
    std::vector<char> kept(now_.items.size(), 0), keptLast(last_.items.size(), 0);
    for (size_t j = tailAt.empty() ? kNone : tailAt.back(); j != kNone; j = prev[j]) {
        kept[j] = 1;
        keptLast[match[j]] = 1;
    }

    // Changed pixels marked by tiles, so that many small changes cost their own area, not the box
    // around them.
    const int cols = (now_.w + kTile - 1) / kTile, rows = (now_.h + kTile - 1) / kTile;
    std::vector<char> dirty(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    const auto tilesOf = [&](const IntRect& r, int& c0, int& r0, int& c1, int& r1) {
        const IntRect b = intersect(r, whole);
        if (empty(b)) return false;
        c0 = b.x / kTile, r0 = b.y / kTile;
        c1 = (b.x + b.width - 1) / kTile, r1 = (b.y + b.height - 1) / kTile;
        return true;
    };
    size_t dirtyTiles = 0;
    const auto mark = [&](const IntRect& r) {
        int c0, r0, c1, r1;
        if (!tilesOf(r, c0, r0, c1, r1)) return;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x) {
                char& t = dirty[static_cast<size_t>(y) * static_cast<size_t>(cols) + static_cast<size_t>(x)];
                dirtyTiles += !t;
                t = 1;
            }
    };
    for (size_t j = 0; j < now_.items.size(); ++j)
        if (!kept[j]) mark(now_.items[j].bounds);
    for (size_t i = 0; i < last_.items.size(); ++i)
        if (!keptLast[i]) mark(last_.items[i].bounds);
    // A draw that cannot be cut by a clip is drawn whole wherever any of it is drawn again.
    for (bool grew = dirtyTiles > 0; grew;) {
        grew = false;
        for (const Item& it : now_.items) {
            int c0, r0, c1, r1;
            if (it.clipExact || !tilesOf(it.bounds, c0, r0, c1, r1)) continue;
            bool any = false, all = true;
            for (int y = r0; y <= r1; ++y)
                for (int x = c0; x <= c1; ++x) {
                    const bool t = dirty[static_cast<size_t>(y) * static_cast<size_t>(cols) + static_cast<size_t>(x)];
                    any |= t;
                    all &= t;
                }
            if (any && !all) {
                mark(it.bounds);
                grew = true;
            }
        }
    }
    std::swap(last_, now_);
    now_.clear_();
    known_ = true;
    if (dirtyTiles == dirty.size()) return {whole};
    // Runs of tiles along each row; a run below one of the same span joins it.
    std::vector<size_t> open;   // rects ending at the row above, by their place in rects
    for (int y = 0; y < rows; ++y) {
        std::vector<size_t> nowOpen;
        for (int x = 0; x < cols;) {
            if (!dirty[static_cast<size_t>(y) * static_cast<size_t>(cols) + static_cast<size_t>(x)]) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < cols && dirty[static_cast<size_t>(y) * static_cast<size_t>(cols) + static_cast<size_t>(x)]) ++x;
            const IntRect run = intersect({x0 * kTile, y * kTile, (x - x0) * kTile, kTile}, whole);
            const auto above = std::find_if(open.begin(), open.end(), [&](size_t k) {
                return rects[k].x == run.x && rects[k].width == run.width;
            });
            if (above != open.end()) {
                rects[*above].height += run.height;
                nowOpen.push_back(*above);
            } else {
                nowOpen.push_back(rects.size());
                rects.push_back(run);
            }
        }
        open = std::move(nowOpen);
    }
    return rects;
}

} // namespace eng

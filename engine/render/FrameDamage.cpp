#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstring>
#include <utility>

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
    // Each draw of this frame matched to the same draw of the last, in turn. The last frame's draws
    // sorted by hash, each hash's in their order, with a cursor per hash at its first place.
    auto& byHash = scratch_.lastByHash;
    byHash.clear();
    for (size_t i = 0; i < last_.items.size(); ++i) byHash.emplace_back(last_.items[i].hash, i);
    std::sort(byHash.begin(), byHash.end());
    auto& cursor = scratch_.cursor;
    cursor.assign(byHash.size(), 0);
    constexpr size_t kNone = SIZE_MAX;
    auto& match = scratch_.match;
    match.assign(now_.items.size(), kNone);
    auto& used = scratch_.used;
    used.assign(last_.items.size(), 0);
    for (size_t j = 0; j < now_.items.size(); ++j) {
        const uint64_t hash = now_.items[j].hash;
        const auto first = std::lower_bound(byHash.begin(), byHash.end(), std::pair<uint64_t, size_t>(hash, 0));
        if (first == byHash.end() || first->first != hash) continue;
        const size_t g = static_cast<size_t>(first - byHash.begin());
        size_t& cur = cursor[g];
        for (size_t k = g + cur; k < byHash.size() && byHash[k].first == hash; ++k) {
            const size_t i = byHash[k].second;
            if (used[i] || !sameKey(last_.items[i], now_.items[j])) continue;
            used[i] = 1;
            match[j] = i;
            if (k == g + cur) ++cur;
            break;
        }
    }
    // The matched draws that keep their order among themselves: the longest run of rising places
    // in the last frame. Any other matched draw changed its place in the order.
    auto& tails = scratch_.tails;
    auto& tailAt = scratch_.tailAt;
    auto& prev = scratch_.prev;
    tails.clear();
    tailAt.clear();
    prev.assign(now_.items.size(), kNone);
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
    auto& kept = scratch_.kept;
    auto& keptLast = scratch_.keptLast;
    kept.assign(now_.items.size(), 0);
    keptLast.assign(last_.items.size(), 0);
    for (size_t j = tailAt.empty() ? kNone : tailAt.back(); j != kNone; j = prev[j]) {
        kept[j] = 1;
        keptLast[match[j]] = 1;
    }

    // Changed pixels marked by tiles, so that many small changes cost their own area, not the box
    // around them.
    const int cols = (now_.w + kTile - 1) / kTile, rows = (now_.h + kTile - 1) / kTile;
    auto& dirty = scratch_.dirty;
    dirty.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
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
    auto& open = scratch_.open;  // rects ending at the row above, by their place in rects
    auto& nowOpen = scratch_.nowOpen;
    open.clear();
    for (int y = 0; y < rows; ++y) {
        nowOpen.clear();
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
        std::swap(open, nowOpen);
    }
    return rects;
}

} // namespace eng

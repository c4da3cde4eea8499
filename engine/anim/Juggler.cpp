#include "engine/anim/Juggler.h"

#include "engine/anim/Expiring.h"

#include <algorithm>

namespace eng {

Juggler::~Juggler() {
    // Cancel first so handles see inactive objects even if someone else still holds them.
    for (auto& e : entries_) {
        if (live(e)) drop(e, true);
    }
}

Juggler& Juggler::main() {
    static Juggler j;
    return j;
}

bool Juggler::live(const Entry& e) const {
    if (e.removed) return false;
    if (e.shared) return !(e.expiring && e.expiring->finished());
    return e.alive.alive();
}

void Juggler::drop(Entry& e, bool cancel) {
    e.removed = true;
    if (cancel && e.expiring && !e.expiring->finished()) e.expiring->cancel();
}

void Juggler::add(std::shared_ptr<Animatable> obj) {
    if (!obj || contains(obj.get())) return;
    Entry e;
    e.obj = obj.get();
    e.expiring = dynamic_cast<Expiring*>(obj.get());
    e.shared = std::move(obj);
    entries_.push_back(std::move(e));
}

void Juggler::add(Animatable& obj, LifetimeRef alive) {
    if (!alive.alive() || contains(&obj)) return;
    Entry e;
    e.obj = &obj;
    e.alive = std::move(alive);
    entries_.push_back(std::move(e));
}

void Juggler::remove(const Animatable* obj) {
    for (auto& e : entries_) {
        if (!e.removed && e.obj == obj) drop(e, false);
    }
    compact();
}

void Juggler::removeByTarget(const void* target) {
    if (!target) return;
    for (auto& e : entries_) {
        if (live(e) && e.expiring && e.expiring->target() == target) drop(e, true);
    }
    compact();
}

void Juggler::purge() {
    for (auto& e : entries_) {
        if (live(e)) drop(e, true);
    }
    compact();
}

bool Juggler::contains(const Animatable* obj) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.obj == obj && live(e); });
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return live(e); }));
}

void Juggler::advanceTime(double dt) {
    elapsed_ += dt;
    ++depth_;
    // Entries added by callbacks land past `n` and wait for the next call; the vector may
    // reallocate meanwhile, so entries are re-read by index after every call.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!live(entries_[i])) {
            entries_[i].removed = true;
            continue;
        }
        // Keeps a shared object alive even if its own callback removes it.
        const std::shared_ptr<Animatable> keep = entries_[i].shared;
        entries_[i].obj->advanceTime(dt);
        if (keep && !live(entries_[i])) entries_[i].removed = true;
    }
    --depth_;
    compact();
}

void Juggler::compact() {
    if (depth_ > 0) return;
    // Moving the dropped shared objects out first: their destructors may call back into us.
    std::vector<std::shared_ptr<Animatable>> dropped;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [&](Entry& e) {
        const bool gone = e.removed || !live(e);
        if (gone && e.shared) dropped.push_back(std::move(e.shared));
        return gone;
    });
    entries_.erase(it, entries_.end());
    ++depth_;
    dropped.clear();
    --depth_;
}

} // namespace eng

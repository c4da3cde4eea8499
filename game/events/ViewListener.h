#pragma once
// Root of the interfaces through which managers and the server client reach views. A view answers
// for its own lifetime, so a lower object holding one never calls a view that is gone.
#include <algorithm>
#include <vector>

#include "engine/core/Lifetime.h"

namespace vn {

class ViewListener {
public:
    virtual ~ViewListener() = default;
    virtual eng::LifetimeRef viewLifetime() const = 0;
};

// One view held by a lower object; null once the view is destroyed.
template <class T>
class ViewLink {
public:
    void set(T* view) {
        view_ = view;
        alive_ = view ? view->viewLifetime() : eng::LifetimeRef{};
    }
    T* get() const { return view_ && alive_.alive() ? view_ : nullptr; }

private:
    T* view_ = nullptr;
    eng::LifetimeRef alive_;
};

// The views registered for one kind of change, told in order of registration; a destroyed view
// drops out by itself.
template <class T>
class ViewList {
public:
    void add(T* view) {
        if (!view) return;
        remove(view);  // also forgets the destroyed ones
        views_.push_back({view, view->viewLifetime()});
    }
    void remove(T* view) {
        std::erase_if(views_, [view](const Entry& e) { return e.view == view || !e.alive.alive(); });
    }
    // The latest registered view still alive, or null.
    T* last() const {
        for (auto it = views_.rbegin(); it != views_.rend(); ++it)
            if (it->alive.alive()) return it->view;
        return nullptr;
    }
    // A view that goes away while others are told is skipped.
    template <class F>
    void each(F&& f) {
        const std::vector<Entry> now = views_;
        for (const Entry& e : now)
            if (e.alive.alive()) f(*e.view);
    }

private:
    struct Entry {
        T* view;
        eng::LifetimeRef alive;
    };
    std::vector<Entry> views_;
};

} // namespace vn

#pragma once
// Listeners of a native wrapper's events by event type. A listener added or removed while an
// event is dispatched takes effect from the next event.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vn {

template <class E>
class Listeners {
public:
    using Id = uint64_t;
    using Fn = std::function<void(const E&)>;

    Id add(std::string type, Fn fn) {
        const Id id = next_++;
        list_.emplace(id, Entry{std::move(type), std::move(fn)});
        return id;
    }
    void remove(Id id) { list_.erase(id); }
    bool has(const std::string& type) const {
        for (const auto& [id, e] : list_)
            if (e.type == type) return true;
        return false;
    }
    void dispatch(const E& event) const {
        std::vector<Fn> due;
        for (const auto& [id, e] : list_)
            if (e.type == event.type) due.push_back(e.fn);
        for (auto& fn : due) fn(event);
    }

private:
    struct Entry {
        std::string type;
        Fn fn;
    };
    std::map<Id, Entry> list_;
    Id next_ = 1;
};

} // namespace vn

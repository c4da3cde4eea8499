#pragma once
// Values read from the database that change only when a server starts: kept for a short while so
// that the busiest requests do not read them again each time. Thread-safe; at most kMaxKeys keys
// (a new key past them starts the cache afresh).
#include <chrono>
#include <map>
#include <mutex>
#include <optional>

namespace srv {

template <class Key, class Value, class Clock = std::chrono::steady_clock>
class TimedCache {
public:
    explicit TimedCache(typename Clock::duration life) : life_(life) {}

    std::optional<Value> find(const Key& key) const {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(key);
        if (it == entries_.end() || Clock::now() - it->second.first >= life_) return std::nullopt;
        return it->second.second;
    }
    void put(const Key& key, Value value) {
        std::lock_guard lock(mutex_);
        // Keys come from requests: a flood of new ones starts the cache afresh rather than grow it.
        if (entries_.size() >= kMaxKeys && !entries_.count(key)) entries_.clear();
        entries_.insert_or_assign(key, std::pair{Clock::now(), std::move(value)});
    }
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    static constexpr size_t kMaxKeys = 16;
    const typename Clock::duration life_;
    mutable std::mutex mutex_;
    std::map<Key, std::pair<typename Clock::time_point, Value>> entries_;
};

} // namespace srv

#pragma once
// Owner of the run's managers. Every manager keeps the usual static getInstance(), which
// reaches the current context; a test makes a fresh GameContext and gets fresh managers and
// fresh run settings.
// Managers are created on first use and destroyed in reverse order of creation.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "util/RunSettings.h"

namespace vn {

class GameContext {
public:
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The innermost live context; a default one is made on first use outside any test.
    static GameContext& current();

    template <typename T>
    T& get() {
        const std::type_index key(typeid(T));
        if (auto it = index_.find(key); it != index_.end()) return *static_cast<T*>(it->second);
        // Managers befriend GameContext so only the context constructs them.
        auto holder = std::make_unique<Holder<T>>(std::unique_ptr<T>(new T()));
        T* raw = holder->value.get();
        index_.emplace(key, raw);
        owned_.push_back(std::move(holder));
        return *raw;
    }

    // What this run found or was given at start.
    RunSettings& settings() { return settings_; }

    template <typename T>
    bool has() const { return index_.count(std::type_index(typeid(T))) != 0; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <typename T>
    struct Holder final : HolderBase {
        explicit Holder(std::unique_ptr<T> v) : value(std::move(v)) {}
        std::unique_ptr<T> value;
    };

    RunSettings settings_;
    std::vector<std::unique_ptr<HolderBase>> owned_;
    std::unordered_map<std::type_index, void*> index_;
    GameContext* previous_;
};

} // namespace vn

#pragma once
// Typed, non-throwing access to the members of a request. Flat and enveloped requests carry JSON
// values; the upload page's multipart form carries text, in which integers are decimal text.
// A required member that is missing or has the wrong type marks the request invalid.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace srv {

class Fields {
public:
    Fields() : obj_(nlohmann::json::object()) {}
    explicit Fields(nlohmann::json obj, bool textual = false)
        : obj_(obj.is_object() ? std::move(obj) : nlohmann::json::object()), textual_(textual) {}

    bool has(std::string_view name) const;
    // Required members: none when missing or mistyped (and the request is then invalid).
    std::optional<std::string> text(std::string_view name);
    std::optional<int64_t> integer(std::string_view name);
    std::optional<double> number(std::string_view name);
    std::optional<bool> boolean(std::string_view name);
    const nlohmann::json* object(std::string_view name);
    const nlohmann::json* array(std::string_view name);
    // Optional members: the fallback when absent (or JSON null); a wrong type still invalidates.
    std::string textOr(std::string_view name, std::string fallback);
    int64_t integerOr(std::string_view name, int64_t fallback);

    bool valid() const { return valid_; }
    // The first member that failed, for the log (a name, never a value).
    const std::string& firstBad() const { return firstBad_; }
    const nlohmann::json& json() const { return obj_; }

private:
    const nlohmann::json* find(std::string_view name) const;
    template <class T>
    std::optional<T> bad(std::string_view name) {
        if (valid_) firstBad_ = std::string(name);
        valid_ = false;
        return std::nullopt;
    }
    nlohmann::json obj_;
    bool textual_ = false;
    bool valid_ = true;
    std::string firstBad_;
};

} // namespace srv

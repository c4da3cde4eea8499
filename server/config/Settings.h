#pragma once
// Server settings: built-in defaults, merged with a JSON settings file (members of the file
// replace those of the defaults, objects merged member by member). Sections: "server" (network,
// limits, folders), "store" (database durability), "portal" (the version-check reply), "new_account", "content", "board",
// "rewards", "clock" (the time zone of days and ranking weeks), "animals", "attend", "draws",
// "contest", "video", "data_code", "tutorial"; config/settings.example.json lists them all.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace srv {

class Settings {
public:
    Settings();  // the defaults
    static const nlohmann::json& defaults();
    // Merges a settings file over the defaults; false (with a reason) when it cannot be read,
    // is not a JSON object, or a known member has the wrong type.
    bool loadFile(const std::string& path, std::string* error);
    bool mergeJson(const nlohmann::json& patch, std::string* error);

    const nlohmann::json& doc() const { return doc_; }
    const nlohmann::json& section(const char* name) const;

    std::string text(const char* section, const char* key) const;
    int64_t integer(const char* section, const char* key) const;
    double real(const char* section, const char* key) const;

    // Frequently read values.
    size_t maxBodyBytes() const { return static_cast<size_t>(integer("server", "max_body_bytes")); }
    size_t maxUploadBytes() const { return static_cast<size_t>(integer("server", "max_upload_bytes")); }

    static constexpr size_t kMinCreditKeyChars = 32;

private:
    bool validate(std::string* error) const;
    nlohmann::json doc_;
};

} // namespace srv

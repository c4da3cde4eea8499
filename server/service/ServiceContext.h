#pragma once
// What every service reads: the settings, the folders, and the base addresses it hands out.
#include <filesystem>
#include <string>

#include "server/config/Settings.h"

namespace srv {

struct ServiceContext {
    const Settings* settings = nullptr;
    std::filesystem::path uploadDir;   // players' pictures, served under "/fileupload"
    std::string gameBaseUrl;            // e.g. "http://127.0.0.1:40001"
    std::string portalBaseUrl;
};

} // namespace srv

#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
    bool help = false;
    bool headless = false;                 // asked for with --headless
    std::string scriptPath;                // --script
    std::optional<int> frames;             // --frames
    std::string screenshotDir;             // --screenshot-dir ("" = <data>/screenshots)
    std::optional<uint64_t> seed;          // --seed
    std::string dataDir;                   // --data-dir ("" = default)
    std::string serverUrl;                 // --server (remote game server; "" = embedded)
    std::string portalUrl;                 // --portal (remote portal; "" = embedded)
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;                     // empty when the command line is valid
    bool ok() const { return error.empty(); }
};

AppOptionsResult parseAppOptions(const std::vector<std::string>& args);   // args without the program name
std::string appUsage(const std::string& program);

// $XDG_DATA_HOME/vuvidu-nupa, else $HOME/.local/share/vuvidu-nupa, else ./vuvidu-nupa-data.
std::string defaultDataDir();

} // namespace eng

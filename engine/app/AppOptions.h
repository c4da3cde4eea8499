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
    std::string platform;                  // --platform ("android" or "ios"; "" = the device default)
    int screenWidth = 0;                   // --screen WxH, in pixels (0 = the stage size)
    int screenHeight = 0;
    std::string lang;                      // --lang (one of the product's languages; "" = from the locale)
    std::string photoPath;                 // --photo (what the photo library hands over; "" = nothing)
};

// What the executable tells about the product it runs.
struct AppProduct {
    std::string program = "app";           // the command's name in the help text
    std::string name;                      // first line of the help text
    std::string dataFolder = "app";        // the data folder's name under the user's data home
    std::vector<std::string> languages;    // what --lang takes; empty: any language code
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;                     // empty when the command line is valid
    bool ok() const { return error.empty(); }
};

// args without the program name
AppOptionsResult parseAppOptions(const std::vector<std::string>& args, const AppProduct& product = {});
std::string appUsage(const AppProduct& product);

// $XDG_DATA_HOME/FOLDER, else $HOME/.local/share/FOLDER, else ./FOLDER-data.
std::string defaultDataDir(const std::string& folder);

} // namespace eng

#include "engine/app/AppOptions.h"

#include <charconv>
#include <cstdlib>

namespace eng {
namespace {

template <typename T>
bool parseNumber(const std::string& s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

} // namespace

AppOptionsResult parseAppOptions(const std::vector<std::string>& args) {
    AppOptionsResult r;
    AppOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.starts_with("--")) {
            if (const size_t eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        const auto value = [&](std::string& out) {
            if (inlineValue) { out = *inlineValue; return true; }
            if (i + 1 >= args.size()) { r.error = "option " + name + " needs a value"; return false; }
            out = args[++i];
            return true;
        };
        const auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) { r.error = "option " + name + " needs a non-empty value"; return false; }
            return true;
        };
        const auto flag = [&](bool& out) {
            if (inlineValue) { r.error = "option " + name + " takes no value"; return false; }
            out = true;
            return true;
        };
        std::string v;
        if (name == "--help" || name == "-h") {
            if (!flag(o.help)) return r;
        } else if (name == "--headless") {
            if (!flag(o.headless)) return r;
        } else if (name == "--script") {
            if (!path(o.scriptPath)) return r;
        } else if (name == "--screenshot-dir") {
            if (!path(o.screenshotDir)) return r;
        } else if (name == "--data-dir") {
            if (!path(o.dataDir)) return r;
        } else if (name == "--server") {
            if (!value(o.serverUrl)) return r;
        } else if (name == "--portal") {
            if (!value(o.portalUrl)) return r;
        } else if (name == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            if (!parseNumber(v, n) || n < 0) { r.error = "--frames needs a whole number of at least 0, got '" + v + "'"; return r; }
            o.frames = n;
        } else if (name == "--seed") {
            if (!value(v)) return r;
            uint64_t s = 0;
            if (!parseNumber(v, s)) { r.error = "--seed needs a whole number, got '" + v + "'"; return r; }
            o.seed = s;
        } else {
            r.error = "unknown option '" + name + "'";
            return r;
        }
    }
    return r;
}

std::string appUsage(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "\n"
           "Vuvidu Nupa. Opens a window; without a display it runs headless and saves screenshots.\n"
           "\n"
           "Options:\n"
           "  --help                 show this text and exit\n"
           "  --headless             run without a window (software renderer, fixed 1/60 s frames)\n"
           "  --script FILE          headless: play a script of commands, one a line ('#' comments):\n"
           "                           wait N | tap X Y | drag X1 Y1 X2 Y2 N | type TEXT | back |\n"
           "                           screenshot NAME | activate | deactivate |\n"
           "                           alert ok|cancel | standin ID ACTION\n"
           "                         (coordinates in stage points of the 480x800 stage, N in frames)\n"
           "  --frames N             headless: run N more frames after the script; without a script,\n"
           "                         run N frames and save final.png\n"
           "                         (exit code 0 when the script runs out, 3 when the game quits first)\n"
           "  --screenshot-dir DIR   where headless screenshots go (default: DATA/screenshots)\n"
           "  --seed N               seed of the random source (headless default: fixed)\n"
           "  --data-dir DIR         private storage (default: $XDG_DATA_HOME/vuvidu-nupa or\n"
           "                         ~/.local/share/vuvidu-nupa)\n"
           "  --server URL           use a remote game server instead of the embedded one\n"
           "  --portal URL           use a remote portal instead of the embedded one\n";
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vuvidu-nupa";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vuvidu-nupa";
    return "vuvidu-nupa-data";
}

} // namespace eng

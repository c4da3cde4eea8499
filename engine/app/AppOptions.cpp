/*
 * Turns command-line words into an options struct, writes the matching help text and picks the
 * default storage folder. The parser walks the words once; small lambdas fetch an option's value,
 * from after '=' or from the next word, and record an error when it is unusable. The first error
 * ends the parse. The product description supplies the allowed languages and the names shown in
 * the help, so parser and help list the same languages.
 */
#include "engine/app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace eng {
namespace {

// Accepts a string only if the whole of it is a number in range for T: "12" passes, while "12x", "
// 12", "+12" and an empty string fail. An overflow fails through ec.
template <typename T>
bool parseNumber(const std::string& s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// The separator goes in front of a word once out has text, so "en" and "de" with ", " give "en,
// de" with nothing trailing.
std::string joined(const std::vector<std::string>& words, const char* sep) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : sep) + w;
    return out;
}

} // namespace

// args must not contain the program name, which would be reported as an unknown option. On an
// error the options read before it stay set, so callers need to look at error first. When an
// option is repeated, the later value wins.
AppOptionsResult parseAppOptions(const std::vector<std::string>& args, const AppProduct& product) {
    AppOptionsResult r;
    AppOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.starts_with("--")) {
            // Splits at the first '=' only: "--script=a=b.txt" gives the value "a=b.txt". Short
            // options are not split, so "-h=1" is unknown as a whole.
            if (const size_t eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        const auto value = [&](std::string& out) {
            if (inlineValue) { out = *inlineValue; return true; }
            if (i + 1 >= args.size()) { r.error = "option " + name + " needs a value"; return false; }
            // Advancing i here makes the loop skip the word just used. That word is taken as it
            // is, even when it begins with "--".
            out = args[++i];
            return true;
        };
        // Like value(), but refuses an empty result, as "--script=" would give.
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
            // Parsing goes on after --help, so a bad option later in the list still sets error.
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
            // An empty value is accepted here and for --portal, unlike for the path options.
            if (!value(o.serverUrl)) return r;
        } else if (name == "--portal") {
            if (!value(o.portalUrl)) return r;
        } else if (name == "--photo") {
            if (!path(o.photoPath)) return r;
        } else if (name == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            // The sign check is needed because an int parse accepts "-5"; zero frames is allowed.
            if (!parseNumber(v, n) || n < 0) { r.error = "--frames needs a whole number of at least 0, got '" + v + "'"; return r; }
            o.frames = n;
        } else if (name == "--seed") {
            if (!value(v)) return r;
            uint64_t s = 0;
            // Parsing into an unsigned type already rejects "-1", so no range check follows.
            if (!parseNumber(v, s)) { r.error = "--seed needs a whole number, got '" + v + "'"; return r; }
            o.seed = s;
        } else if (name == "--platform") {
            if (!value(v)) return r;
            if (v != "android" && v != "ios") { r.error = "--platform needs android or ios, got '" + v + "'"; return r; }
            o.platform = v;
        } else if (name == "--screen") {
            if (!value(v)) return r;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // "480x800" splits at the first 'x' into 480 and 800. "480x" fails on the empty height
            // and "1x2x3" on "2x3". Both sizes are stored only after all checks pass, so they are
            // set together or not at all.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                w < 1 || h < 1 || w > 8192 || h > 8192) {
                r.error = "--screen needs WIDTHxHEIGHT in pixels (1 to 8192 each), got '" + v + "'";
                return r;
            }
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (name == "--lang") {
            if (!value(v)) return r;
            const auto& langs = product.languages;
            // Without a language list only the shape is checked: one or more lowercase ASCII
            // letters, so "de" passes and "en-US" fails. With a list, the value must match an
            // entry exactly.
            const bool known = langs.empty() ? !v.empty() && v.find_first_not_of("abcdefghijklmnopqrstuvwxyz") ==
                                                                   std::string::npos
                                             : std::find(langs.begin(), langs.end(), v) != langs.end();
            if (!known) {
                r.error = "--lang needs " + (langs.empty() ? std::string("a language code") : joined(langs, ", ")) +
                          ", got '" + v + "'";
                return r;
            }
            o.lang = v;
        } else {
            r.error = "unknown option '" + name + "'";
            return r;
        }
    }
    return r;
}

// The option list is written by hand, so an option added to parseAppOptions() needs its own line
// here too.
std::string appUsage(const AppProduct& product) {
    const std::string langs = product.languages.empty() ? "CODE" : joined(product.languages, "|");
    std::string langLine = "  --lang " + langs;
    // Pads to column 25, where the other descriptions start: "  --lang en|de" is 14 characters and
    // gets 11 spaces. A line of 25 or more gets a single space, which also keeps the subtraction
    // from wrapping below zero.
    langLine += std::string(langLine.size() < 25 ? 25 - langLine.size() : 1, ' ');
    return "Usage: " + product.program + " [options]\n"
           "\n" +
           (product.name.empty() ? std::string() : product.name + ". ") +
           "Opens a window; without a display it runs headless and saves screenshots.\n"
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
           "  --data-dir DIR         private storage (default: $XDG_DATA_HOME/" + product.dataFolder + " or\n"
           "                         ~/.local/share/" + product.dataFolder + ")\n"
           "  --server URL           use a remote game server instead of the embedded one\n"
           "  --portal URL           use a remote portal instead of the embedded one\n"
           "  --platform android|ios\n"
           "                         the phone platform to stand in for (default: android)\n"
           "  --screen WxH           the phone's screen in pixels, the window's or headless picture's\n"
           "                         size (default: the stage's 480x800); on ios its height-to-width\n"
           "                         ratio picks the stage width and the side bands\n"
           "  --photo PATH           the picture the photo library hands over when the game asks for\n"
           "                         one (a JPEG or PNG file, or the first by name in a folder);\n"
           "                         headless runs pick it at once\n" +
           langLine + "the language to show instead of the one the device locale gives\n";
}

// Only builds the path and creates nothing. A variable that is set but empty counts as unset,
// otherwise the result would begin at the file system root. With HOME=/home/u and folder "game" it
// gives /home/u/.local/share/game; with neither variable, "game-data" relative to the working
// directory.
std::string defaultDataDir(const std::string& folder) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + folder;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + folder;
    return folder + "-data";
}

} // namespace eng
